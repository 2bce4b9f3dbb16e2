/*
 * Opens a serial device from settings held as text and passes what arrives through the line
 * assembler to the Received callback. Open works out all the settings before it opens the device,
 * and moves the port into m_port only after the required steps have succeeded; until then the
 * local pointer owns it and any return closes it. Reading is driven by the readyRead signal, so it
 * needs a running event loop.
 */
#include "run/TimerPort.h"

#include "platform/Values.h"

#include <QSerialPort>
#include <optional>

namespace {

std::optional<QSerialPort::Parity> ParityOf(const QString& code)
{
    if (code == QLatin1String("N")) return QSerialPort::NoParity;
    if (code == QLatin1String("E")) return QSerialPort::EvenParity;
    if (code == QLatin1String("O")) return QSerialPort::OddParity;
    return std::nullopt;
}

std::optional<QSerialPort::DataBits> DataBitsOf(const QString& code)
{
    if (code == QLatin1String("7")) return QSerialPort::Data7;
    if (code == QLatin1String("8")) return QSerialPort::Data8;
    return std::nullopt;
}

std::optional<QSerialPort::StopBits> StopBitsOf(const QString& code)
{
    if (code == QLatin1String("1")) return QSerialPort::OneStop;
    if (code == QLatin1String("2")) return QSerialPort::TwoStop;
    return std::nullopt;
}

} // namespace

TimerPort::TimerPort(QObject* parent) : QObject(parent) {}

TimerPort::~TimerPort() { Close(); }

QString TimerPort::DeviceOf(const QString& port)
{
    // Port "3" gives /dev/ttyS2, as the device numbers start at 0.
    const auto number = Values::CheckedInt(port, 1, 4);
    return number ? QStringLiteral("/dev/ttyS%1").arg(*number - 1) : QString();
}

void TimerPort::Close()
{
    if (m_port) m_port->close();
    m_port.reset();
}

bool TimerPort::Open(const Settings& s)
{
    // The old port goes first even if the new settings turn out unusable, so a failed Open leaves
    // no port open.
    Close();
    const QString device = s.device.trimmed().isEmpty() ? DeviceOf(s.port) : s.device.trimmed();
    const auto baud = Values::CheckedInt(s.baud, 1);
    const auto parity = ParityOf(s.parity.trimmed());
    const auto data = DataBitsOf(s.word.trimmed());
    const auto stop = StopBitsOf(s.stop.trimmed());
    // The port number is checked even where a device path stands in for it: the settings must be whole.
    if (DeviceOf(s.port).isEmpty() || device.isEmpty() || !baud || !parity || !data || !stop) return false;
    auto port = std::make_unique<QSerialPort>(device);
    if (!port->open(QIODevice::ReadOnly)) return false;
    if (!port->setBaudRate(*baud) || !port->setParity(*parity) || !port->setDataBits(*data) || !port->setStopBits(*stop) ||
        !port->setFlowControl(QSerialPort::SoftwareControl))
        return false;
    // Best effort: a pseudo-terminal has no RTS line, and the timer still talks.
    port->setRequestToSend(true);
    // A refused RTS request would otherwise remain as the port's last error.
    port->clearError();
    connect(port.get(), &QSerialPort::readyRead, this, &TimerPort::ReadWaiting);
    m_port = std::move(port);
    return true;
}

void TimerPort::ReadWaiting()
{
    if (!m_port) return;
    const QString chunk = QString::fromLatin1(m_port->readAll());
    // One chunk may complete several lines or none, so the handler runs once per piece; without a
    // handler the pieces are dropped.
    for (const TimerLineAssembler::Piece& piece : m_lines.Feed(chunk))
        if (Received) Received(piece);
}
