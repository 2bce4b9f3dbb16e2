#pragma once
// The run page's serial line to the electronic timer: receive only, XON/XOFF, its settings from the
// settings row; every completed line goes to the handler as a time text or a notice.
#include "run/TimerLineAssembler.h"

#include <QObject>
#include <functional>
#include <memory>

class QSerialPort;

class TimerPort : public QObject {
    Q_OBJECT
public:
    struct Settings {
        QString port, baud, parity, word, stop; // as the settings row holds them: "1", "9600", "N", "8", "1"
        QString device; // a device path that stands in for the port's own ("Timer"/"Device" in the settings store)
    };

    explicit TimerPort(QObject* parent = nullptr);
    ~TimerPort() override;

    // Closes the port if open, then opens it with those settings; false when a setting is none the
    // port takes or the device cannot be opened.
    bool Open(const Settings& settings);
    void Close();
    // Port "1" to "4" is /dev/ttyS0 to /dev/ttyS3; empty for any other.
    static QString DeviceOf(const QString& port);

    std::function<void(const TimerLineAssembler::Piece&)> Received;

private:
    void ReadWaiting();

    std::unique_ptr<QSerialPort> m_port;
    TimerLineAssembler m_lines;
};
