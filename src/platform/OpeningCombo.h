#pragma once
// A combo box that tells when its list is about to drop open, so that the list can be brought up
// to date first (the members another workstation added since the page opened).
#include <QComboBox>
#include <functional>

class OpeningCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> opening;

    void showPopup() override
    {
        if (opening) opening();
        QComboBox::showPopup();
    }
};

// Sets what a box made as an OpeningCombo does before its list opens; any other box is left alone.
inline void OnOpening(QComboBox* box, std::function<void()> opening)
{
    if (auto* combo = dynamic_cast<OpeningCombo*>(box)) combo->opening = std::move(opening);
}
