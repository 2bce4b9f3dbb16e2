#pragma once
// The association's web service, one method per operation: each passes its arguments in order and
// gives back the reply's text, or why the call failed. The page owns one and connects it afresh.
#include "platform/SoapClient.h"

#include <memory>

class clsOnline {
public:
    using Result = SoapClient::Result;

    Result txGetEvents(const QString& sLogin, const QString& sPwd, int iEnAssocId, int iEnShowId);
    Result txGetPerfs(const QString& sLogin, const QString& sPwd, int iEnAssocId, int iEnShowId);
    Result txGetEntries(const QString& sLogin, const QString& sPwd);
    Result txGetEntry(const QString& sLogin, const QString& sPwd, const QString& sValue);
    Result txGetShow(const QString& sLogin, const QString& sPwd);
    Result ProducerRegister(const QString& sAssocId, const QString& sProdId, const QString& sProdPass, const QString& sProdName,
                            const QString& sAddress1, const QString& sAddress2, const QString& sCity, const QString& sState,
                            const QString& sZip, const QString& sContact, const QString& sPhone1, const QString& sPhone2,
                            const QString& sEmail);
    // A new client, replacing any earlier one, read from the description at that address.
    Result Init(const QString& sConnection, int timeoutSeconds);
    Result GetCVMember(const QString& AssocId, const QString& ProdId, const QString& AssocUser, const QString& Pwd,
                       const QString& sMemP);
    Result GetMemberIds(const QString& AssocId, const QString& ProdId, const QString& AssocUser, const QString& Pwd);
    Result ProducerExportDetail(const QString& AssocId, const QString& ProdId, const QString& ProdPass, const QString& sExportKey,
                                const QString& sLine);
    Result ProducerExport(const QString& AssocId, const QString& ProdId, const QString& ProdPass, const QString& sShowName);

private:
    // The arguments in the order the operation declares them, named after its parameters.
    Result Call(const QString& operation, const QStringList& parameters, const QStringList& arguments);
    std::unique_ptr<SoapClient> m_client;
};
