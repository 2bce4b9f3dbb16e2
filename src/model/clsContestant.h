#pragma once
// One contestant slot of an entry: an EventDrawContestants row with the member's names.
// Member id 0 marks an open slot.
#include <QString>
#include <QtGlobal>
#include <memory>

class clsContestant {
public:
    QString StockName; // display only; set by the entry loaders
    double RotPoints = 0.0;    // RPoints
    double RotEarnings = 0.0;  // REarnings
    double PerfPoints = 0.0;   // PPoints
    double PerfEarnings = 0.0; // PEarnings
    int BackNo = 0;
    int DisplayOrder = 0;      // the entry's, for the payment note only
    QString EventName;         // the entry's, for the payment note only
    bool Paid = false;
    double AllPoints = 0.0;
    qint64 ShowId = 0;         // RaceId
    int EventId = 0;
    int EventDrawId = 0;

    int MemberId() const { return m_memberId; }
    // Stores the member and reads the member's names (the names stay when the member has no row).
    void setMemberId(int id);
    // Stores the member without the name lookup, for loaders that read the names themselves.
    void StoreMemberId(int id) { m_memberId = id; }

    int StockId = 0;           // a horse of the member (type 0) or a Stock row (type 1)
    QString Description;       // position within the team; empty when the event has none
    double MemberRating = 0.0;
    QString MemberDivision;
    double Points = 0.0;
    double EventFee = 0.0;
    QString EntryDate;         // date, one blank, time
    double Earnings = 0.0;
    int EntryOrder = 0;        // 1-based slot number in the table
    int StockTypeId = 0;       // 0 the member's horse, 1 stock
    QString EventFeeDesc;
    QString LastName;
    QString FirstName;
    QString Bio;
    int TeamId = 0;

    // Every field but DisplayOrder and EventName.
    std::shared_ptr<clsContestant> Clone() const;
    // Loads the slot named by the keys and EntryOrder; an open slot leaves member 0 and the rest as it was.
    void GetContestant();
    // Inserts the row (numbering the slot when EntryOrder is 0) and, when Paid, its cash payment.
    void CreateContestant();
    void UpdateContestant();
    // Writes the member's rating of that association for this position into the row.
    void UpdateEventContestantRating(int iAssocId);
    void UpdateBackNo();
    void RemoveContestant();

private:
    void LoadMemberName();
    int m_memberId = 0;
};
