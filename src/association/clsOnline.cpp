/*
 * Turns typed method calls into named-argument calls on a SOAP client. Init has to come first,
 * because it creates the client that the operations share; until then each of them returns a
 * failed Result. An operation only lists its parameter names and values, and Call pairs them and
 * passes the client's Result back unchanged.
 */
#include "association/clsOnline.h"

// Pairs names and values by position and keeps their order. The two lists are separate, so a
// parameter added to an operation has to go into both at the same place.
clsOnline::Result clsOnline::Call(const QString& operation, const QStringList& parameters, const QStringList& arguments)
{
    // The client stays in place even when its own Init fails, so this test tells only that Init
    // was called, not that it succeeded.
    if (!m_client)
        return {false, {}, QStringLiteral("Not connected to the association's service.")};
    std::vector<SoapClient::Argument> named;
    // Stops at the shorter list: four names with three values would send three arguments and
    // report nothing.
    for (qsizetype i = 0; i < parameters.size() && i < arguments.size(); ++i)
        named.emplace_back(parameters[i], arguments[i]);
    return m_client->Call(operation, named);
}

clsOnline::Result clsOnline::Init(const QString& sConnection, int timeoutSeconds)
{
    // The assignment destroys any earlier client, so the timeout and whatever that client held do
    // not carry over.
    m_client = std::make_unique<SoapClient>(timeoutSeconds);
    return m_client->Init(QUrl(sConnection));
}

clsOnline::Result clsOnline::txGetEvents(const QString& sLogin, const QString& sPwd, int iEnAssocId, int iEnShowId)
{
    // The operation and parameter names are passed on exactly as spelled here. The two ids become
    // plain decimal text, so 42 is sent as "42".
    return Call(QStringLiteral("txGetEvents"), {"sLogin", "sPwd", "iEnAssocId", "iEnShowId"},
                {sLogin, sPwd, QString::number(iEnAssocId), QString::number(iEnShowId)});
}

clsOnline::Result clsOnline::txGetPerfs(const QString& sLogin, const QString& sPwd, int iEnAssocId, int iEnShowId)
{
    return Call(QStringLiteral("txGetPerfs"), {"sLogin", "sPwd", "iEnAssocId", "iEnShowId"},
                {sLogin, sPwd, QString::number(iEnAssocId), QString::number(iEnShowId)});
}

clsOnline::Result clsOnline::txGetEntries(const QString& sLogin, const QString& sPwd)
{
    return Call(QStringLiteral("txGetEntries"), {"sLogin", "sPwd"},
                {sLogin, sPwd});
}

clsOnline::Result clsOnline::txGetEntry(const QString& sLogin, const QString& sPwd, const QString& sValue)
{
    return Call(QStringLiteral("txGetEntry"), {"sLogin", "sPwd", "sValue"},
                {sLogin, sPwd, sValue});
}

clsOnline::Result clsOnline::txGetShow(const QString& sLogin, const QString& sPwd)
{
    return Call(QStringLiteral("txGetShow"), {"sLogin", "sPwd"},
                {sLogin, sPwd});
}

clsOnline::Result clsOnline::ProducerRegister(const QString& sAssocId, const QString& sProdId, const QString& sProdPass,
                                              const QString& sProdName, const QString& sAddress1, const QString& sAddress2,
                                              const QString& sCity, const QString& sState, const QString& sZip,
                                              const QString& sContact, const QString& sPhone1, const QString& sPhone2,
                                              const QString& sEmail)
{
    // Thirteen names against thirteen values, all of them strings: the compiler cannot notice two
    // that are swapped, so compare both lists when changing either.
    return Call(QStringLiteral("ProducerRegister"), {"sAssocId", "sProdId", "sProdPass", "sProdName", "sAddress1", "sAddress2", "sCity", "sState", "sZip",
                                                     "sContact", "sPhone1", "sPhone2", "sEmail"},
                {sAssocId, sProdId, sProdPass, sProdName, sAddress1, sAddress2, sCity, sState,
                                                     sZip, sContact, sPhone1, sPhone2, sEmail});
}

clsOnline::Result clsOnline::GetCVMember(const QString& AssocId, const QString& ProdId, const QString& AssocUser, const QString& Pwd,
                                         const QString& sMemP)
{
    // Most names in this group have no leading s, unlike those above; sMemP does. The spelling
    // belongs to the call, so it is not to be evened out.
    return Call(QStringLiteral("GetCVMember"), {"AssocId", "ProdId", "AssocUser", "Pwd", "sMemP"},
                {AssocId, ProdId, AssocUser, Pwd, sMemP});
}

clsOnline::Result clsOnline::GetMemberIds(const QString& AssocId, const QString& ProdId, const QString& AssocUser, const QString& Pwd)
{
    return Call(QStringLiteral("GetMemberIds"), {"AssocId", "ProdId", "AssocUser", "Pwd"},
                {AssocId, ProdId, AssocUser, Pwd});
}

clsOnline::Result clsOnline::ProducerExportDetail(const QString& AssocId, const QString& ProdId, const QString& ProdPass,
                                                  const QString& sExportKey, const QString& sLine)
{
    // Carries a single sLine, so an export of several lines takes one call for each, with producer
    // id and password sent every time.
    return Call(QStringLiteral("ProducerExportDetail"), {"AssocId", "ProdId", "ProdPass", "sExportKey", "sLine"},
                {AssocId, ProdId, ProdPass, sExportKey, sLine});
}

clsOnline::Result clsOnline::ProducerExport(const QString& AssocId, const QString& ProdId, const QString& ProdPass,
                                            const QString& sShowName)
{
    // Takes the show's name and neither an export key nor a line, unlike ProducerExportDetail.
    return Call(QStringLiteral("ProducerExport"), {"AssocId", "ProdId", "ProdPass", "sShowName"},
                {AssocId, ProdId, ProdPass, sShowName});
}
