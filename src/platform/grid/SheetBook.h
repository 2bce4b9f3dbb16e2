#pragma once
// A grid's named sheets without its widget: what a screen's logic needs of a grid whose sheets come
// and go. Grid::Spread is one; StandaloneBook serves the tests and work done off screen.
#include "platform/grid/SpreadSheet.h"

#include <QString>
#include <memory>
#include <vector>

namespace Grid {

class SheetBook {
public:
    virtual ~SheetBook() = default;
    // Sheets count from 1; a book always has at least one.
    virtual int SheetCount() const = 0;
    virtual void SetSheetCount(int count) = 0; // new sheets are empty; the last ones go first
    virtual SpreadSheet& SheetAt(int sheet) = 0;
    virtual QString SheetName(int sheet) const = 0;
    virtual void SetSheetName(int sheet, const QString& name) = 0;
    virtual int SheetByName(const QString& name) const; // 0 when no sheet has that name
};

class StandaloneBook : public SheetBook {
public:
    explicit StandaloneBook(int maxCols = 500, int maxRows = 500);
    int SheetCount() const override { return static_cast<int>(m_sheets.size()); }
    void SetSheetCount(int count) override;
    SpreadSheet& SheetAt(int sheet) override;
    QString SheetName(int sheet) const override;
    void SetSheetName(int sheet, const QString& name) override;

private:
    std::vector<std::unique_ptr<SpreadSheet>> m_sheets;
    int m_maxCols, m_maxRows;
};

} // namespace Grid
