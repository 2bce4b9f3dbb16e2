#pragma once
// An event filter that hands the events of the objects it watches to a function; true consumes one.
#include <QObject>
#include <functional>

class FunctionFilter : public QObject {
public:
    FunctionFilter(QObject* parent, std::function<bool(QObject*, QEvent*)> filter) : QObject(parent), m_filter(std::move(filter)) {}
    bool eventFilter(QObject* watched, QEvent* event) override { return m_filter(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> m_filter;
};
