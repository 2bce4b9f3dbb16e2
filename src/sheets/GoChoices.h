#pragma once
// The choices the Create Go's window and the results window's Average page share when they make
// an event from the ranked teams of the ticked events: the run filters, the "Selection" group (the
// top n teams or the top n per cent) and the new event's name and date. Each window makes its own
// filter boxes with its own captions and places all of them in its own layout.
#include <QDate>
#include <QString>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QRadioButton;
namespace Platform {
class DateBox;
}

struct GoChoices {
    QCheckBox *chkStatus = nullptr, *chkInEachEvent = nullptr, *chkEntry = nullptr;
    QRadioButton *optTopN = nullptr, *optPercent = nullptr;
    QLineEdit *txtNumber = nullptr, *txtGoName = nullptr;
    Platform::DateBox* dtPicker1 = nullptr;

    // "Selection": optTopN, optPercent and txtNumber in a row.
    QGroupBox* BuildSelection();
    // The name's caption, txtGoName (taking the room) and dtPicker1 in a row.
    QHBoxLayout* BuildName(const QString& caption);

    struct Values {
        bool chkStatus = false, chkInEachEvent = false, chkEntry = false, optPercent = false;
        QString txtNumber, txtGoName;
        QDate dtPicker1;
    };
    Values Read() const;
    // txtNumber, txtGoName (left alone when unchanged, so the cursor stays) and the option, with
    // their signals blocked.
    void Write(bool optPercent, const QString& txtNumber, const QString& txtGoName) const;

    // The shared controls into the window's logic fields, and back.
    template <typename Fields> void Take(Fields& f) const
    {
        const Values v = Read();
        f.chkStatus = v.chkStatus;
        f.chkInEachEvent = v.chkInEachEvent;
        f.chkEntry = v.chkEntry;
        f.optPercent = v.optPercent;
        f.txtNumber = v.txtNumber;
        f.txtGoName = v.txtGoName;
        f.dtPicker1 = v.dtPicker1;
    }
    template <typename Fields> void Show(const Fields& f) const { Write(f.optPercent, f.txtNumber, f.txtGoName); }
};
