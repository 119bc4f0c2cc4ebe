#pragma once
// DMSlider: a horizontal slider drawn from pictures: a background skin, a handle and an
// optional mask that gives the handle its shape, with an optional centred caption.
//
// The value, the maximum and the two flags are kept as text, the way the stored
// property set holds them, and read again at each use. All drawing goes into a
// persistent image; a repaint of the widget only shows that image.

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

class PropertyBag;

class DMSlider : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("ClassId", "Zorbel2.DMSlider")
    Q_CLASSINFO("Click", "Occurs when the user presses and then releases a mouse button over an object.")
    Q_CLASSINFO("MouseDown", "Occurs when the user presses the mouse button while an object has the focus.")
    Q_CLASSINFO("MouseMove", "Occurs when the user moves the mouse.")
    Q_CLASSINFO("MouseUp", "Occurs when the user releases the mouse button while an object has the focus.")

public:
    // Colours: 0x00BBGGRR, or with the high bit set a system colour by its index.
    static constexpr quint32 ButtonFace = 0x8000000F;
    static constexpr quint32 ButtonText = 0x80000012;

    explicit DMSlider(QWidget *parent = nullptr);

    quint32 BackColor() const;
    void setBackColor(quint32 New_BackColor);
    quint32 ForeColor() const;
    void setForeColor(quint32 New_ForeColor);
    bool Enabled() const;
    // Named apart from QWidget::setEnabled and setFont, which they do not replace: these
    // are the control's stored properties, and setting one tells the host.
    void setEnabledProperty(bool New_Enabled);
    QFont Font() const;
    void setFontProperty(const QFont &New_Font);
    bool Border() const;
    void setBorder(bool New_Border);
    QString Caption() const;
    void setCaption(const QString &New_Caption);
    QImage MaskPicture() const;
    void setMaskPicture(const QImage &New_MaskPicture);
    QImage Picture() const;
    void setPicture(const QImage &New_Picture);
    bool StrechPicture() const;
    void setStrechPicture(bool New_StrechPicture);
    bool Mask() const;
    void setMask(bool New_Mask);
    double Value() const;
    void setValue(double New_Value);
    double MaxValue() const;
    void setMaxValue(double New_MaxValue);
    QImage HPicture() const;
    void setHPicture(const QImage &New_HPicture);

    // Places the handle for the current value and repaints.
    void UpdateSlider();
    // Shows the About box modally, without an owner.
    void ShowAboutBox();
    // A value the user chooses other than by mouse or keys (through assistive
    // technology): taken as the keys take theirs, a whole number within 0 and the
    // maximum, reported through Change and painted.
    void chooseValue(double value);

    // The stored property set: loading raises no event, notifies nothing and does not
    // repaint; the host resizes and shows the control afterwards.
    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    // What the handle geometry and the text-held state are now.
    double pixelsPerUnit() const { return PixelsPerUnit; }
    qint16 handleX() const { return HandleX; }
    qint16 handleY() const { return HandleY; }
    QString valueText() const { return ValueLabel; }
    QString maxText() const { return Max; }
    QString stretchText() const { return Strech; }
    QString maskText() const { return MaskBool; }
    // The persistent image: the client area inside the border.
    const QImage &surface() const { return m_surface; }
    // The font the caption was last drawn in.
    QFont drawingFont() const { return m_drawingFont; }

signals:
    void Click();
    void MouseDown(qint16 &Button, qint16 &Shift, float &x, float &y);
    void MouseMove(qint16 &Button, qint16 &Shift, float &x, float &y);
    void MouseUp(qint16 &Button, qint16 &Shift, float &x, float &y);
    void Change(double newValue);
    // A persisted property changed; the name is its key.
    void PropertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    enum class MouseKind { Down, Move, Up };

    // A hidden picture holder: as large as its picture, nothing when it has none.
    struct PictureHolder
    {
        QImage picture;
        int width() const { return picture.width(); }
        int height() const { return picture.height(); }
    };
    // The hidden caption label: it sizes itself to its text in its own font.
    struct CaptionLabel
    {
        QString text;
        QFont font;
        quint32 colour = ButtonText;
        QSizeF size() const;
    };

    int surfaceWidth() const;
    int surfaceHeight() const;
    double trackWidth() const;
    QColor colourOf(quint32 colour) const;
    QFont ambientFont() const;
    // A property was stored: tell the host, then place the handle and repaint.
    void changed(const char *name);
    void stored(const char *name);

    void DrawSlider();
    void placeHandle();
    void computeRatio();
    void handleMouse(MouseKind kind, qint16 button, qint16 shift, float x, float y);
    // A value set by the user, from the mouse or the keys: clamped to 0 and the
    // maximum, reported through Change, the handle placed (not yet painted).
    void moveTo(const QString &valueText);
    // moveTo for a key's target, then paints.
    void stepTo(double target);
    // Tells assistive technologies the value changed, when it did.
    void announceValue(double before);

    double PixelsPerUnit = 0.0;
    qint16 HandleX = 0;
    qint16 HandleY = 0;

    PictureHolder BackPicture;
    PictureHolder HandleMaskPicture;
    PictureHolder HandlePicture;
    QString MaskBool = QStringLiteral("false");
    QString Strech = QStringLiteral("true");
    QString ValueLabel = QStringLiteral("5");
    CaptionLabel SliderCaption;
    QString Max = QStringLiteral("10");

    quint32 m_backColor = ButtonFace;
    qint16 m_borderStyle = 0;
    QImage m_surface;
    QFont m_drawingFont;
    bool m_leftPressed = false;
};
