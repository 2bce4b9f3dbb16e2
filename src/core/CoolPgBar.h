#pragma once
// The program's own progress bar: a filled bar over a centred caption, or a cover picture slid
// off a back picture. Caption, Max and the style codes take effect at the next setting of Value.
#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QFrame>
#include <QPixmap>
#include <QVariantMap>
#include <stdexcept>

class QLabel;

// A refused property value, with the control's error number.
class CoolPgBarError : public std::runtime_error {
public:
    CoolPgBarError(quint32 number, const QString& description)
        : std::runtime_error(description.toStdString()), Number(number), Description(description) {}
    quint32 Number;
    QString Description;
};

class CoolPgBar : public QWidget {
    Q_OBJECT
public:
    static constexpr quint32 ErrStyle = 0x80047D71;
    static constexpr quint32 ErrOrientation = 0x80047D72;
    static constexpr quint32 ErrCaptionStyle = 0x80047D73;
    static constexpr quint32 ErrInvalidValue = 380;

    explicit CoolPgBar(QWidget* parent = nullptr);

    int Value() const { return m_value; }
    void setValue(int value); // stores, then draws (or clears when above Max)
    int Max() const { return m_max; }
    void setMax(int max);
    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor& color);
    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor& color);
    int DrawMode() const { return m_drawMode; } // 1 to 16, the raster operations by number
    void setDrawMode(int mode);
    QFont Font() const { return m_font; }
    void setFont(const QFont& font);
    int BorderStyle() const { return m_borderStyle; } // 0 none, 1 fixed single
    void setBorderStyle(int style);
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    int Orientation() const { return m_orientation; } // 0 horizontal, 1 vertical
    void setOrientation(int orientation);
    int CaptionStyle() const { return m_captionStyle; } // 0 none, 1 percent, 2 as set
    void setCaptionStyle(int style);
    int Style() const { return m_style; } // 0 drawn bar, 1 cover picture
    void setStyle(int style);
    QPixmap BackPicture() const { return m_backPicture; }
    void setBackPicture(const QPixmap& picture); // a null pixmap is no picture
    QPixmap CoverPicture() const { return m_coverPicture; }
    void setCoverPicture(const QPixmap& picture);

    // The designer's property bag: read when a saved instance loads, written when it is saved
    // (values equal to their defaults are left out).
    void ReadProperties(const QVariantMap& bag);
    QVariantMap WriteProperties() const;

    // Value as a whole percentage of Max, halves to even; 100 when Max is 0 or less.
    static int Percent(int value, int max);
    // The caption text that CaptionStyle 1 shows for a percentage.
    static QString PercentCaption(int percent);

    // What the bar shows now: nothing (cleared) or the drawn percentage and caption.
    bool IsCleared() const { return m_cleared; }
    int ShownPercent() const { return m_shownPercent; }
    QWidget* Picture1() const { return m_picture1; }
    QLabel* picCover() const { return m_picCover; }

signals:
    void PropertyChanged(const QString& name);
    void Drawn(const QString& caption, int percent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class CoolPgBarSurface;
    void UpdateBar();
    void DrawBar(int percent);
    void ClearPicture();
    void Refresh();
    void PaintSurface(QPainter& painter, const QRect& area);
    void PlacePicture1();
    void FitCover();

    int m_value = 1;
    int m_max = 100;
    QColor m_foreColor;
    QColor m_backColor;
    int m_drawMode = 10;
    QFont m_font;
    int m_borderStyle = 1;
    QString m_caption;
    int m_orientation = 0;
    int m_captionStyle = 0;
    int m_style = 0;
    QPixmap m_backPicture;
    QPixmap m_coverPicture;

    bool m_cleared = true;
    int m_shownPercent = 0;
    QString m_shownCaption;
    QFrame* m_picture1 = nullptr;
    QLabel* m_picCover = nullptr;
    QElapsedTimer m_sinceRepaint;
};
