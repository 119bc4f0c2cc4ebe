#include "DMSlider.h"

#include <Platform.h>
#include <ResourcePicture.h>
#include <SystemColours.h>
#include <frmAbout.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
// Division as the readings need it: a zero divisor is an error, not an infinity.
double divide(double dividend, double divisor)
{
    if (divisor == 0.0)
        throw DivisionByZeroError();
    return dividend / divisor;
}

// Text as the text-held state keeps it, whatever type the stored property set gave.
QString textOf(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return flagText(value.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return numberText(value.toDouble());
    default:
        return value.toString();
    }
}

qint16 buttonMask(Qt::MouseButtons buttons)
{
    return qint16((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
                  | (buttons & Qt::MiddleButton ? 4 : 0));
}

qint16 shiftMask(Qt::KeyboardModifiers modifiers)
{
    return qint16((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
                  | (modifiers & Qt::AltModifier ? 4 : 0));
}

// One bit-block transfer onto the surface with a raster operation.
void blit(QPainter &painter, qint16 x, qint16 y, const QImage &source, QPainter::CompositionMode mode)
{
    if (source.isNull())
        return; // an empty picture holder contributes nothing
    painter.setCompositionMode(mode);
    painter.drawImage(QPoint(x, y), source.convertToFormat(QImage::Format_RGB32));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// What assistive technologies see of the slider: a slider with its value, from 0 to
// the maximum, named by its host.
class DMSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit DMSliderAccessible(DMSlider *slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? slider()->valueText() : QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return leadingNumber(slider()->valueText()); }
    void setCurrentValue(const QVariant &value) override
    {
        bool number = false;
        const double wanted = value.toDouble(&number);
        if (number)
            slider()->chooseValue(wanted);
    }
    QVariant maximumValue() const override { return leadingNumber(slider()->maxText()); }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0; }

private:
    DMSlider *slider() const { return static_cast<DMSlider *>(widget()); }
};

QAccessibleInterface *sliderAccessibility(const QString &className, QObject *object)
{
    if (className == QLatin1String("DMSlider") && object && object->isWidgetType())
        return new DMSliderAccessible(static_cast<DMSlider *>(object));
    return nullptr;
}

// Runs one painting step; a step that fails is skipped and painting goes on.
template <typename Step>
void paintStep(Step step)
{
    try {
        step();
    } catch (const RuntimeError &) {
    }
}

// A flag as painting reads it: a text that fails the reading counts as true.
bool paintingFlag(const QString &text)
{
    try {
        return readFlag(text);
    } catch (const RuntimeError &) {
        return true;
    }
}
} // namespace

QSizeF DMSlider::CaptionLabel::size() const
{
    const QFontMetricsF metrics(font);
    return QSizeF(text.isEmpty() ? 0.0 : metrics.horizontalAdvance(text), metrics.height());
}

DMSlider::DMSlider(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DMSlider"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    static const bool accessible = (QAccessible::installFactory(sliderAccessibility), true);
    Q_UNUSED(accessible)
    setAttribute(Qt::WA_OpaquePaintEvent);
    HandlePicture.picture = resourcePicture(QStringLiteral(":/handle.bmp"));
    SliderCaption.text = QStringLiteral("Slider");
    SliderCaption.font = ambientFont();
    resize(twips(4800), twips(3600));
}

// ---- Properties -------------------------------------------------------------------

quint32 DMSlider::BackColor() const
{
    return m_backColor;
}

void DMSlider::setBackColor(quint32 New_BackColor)
{
    m_backColor = New_BackColor;
    stored("BackColor");
}

quint32 DMSlider::ForeColor() const
{
    return SliderCaption.colour;
}

void DMSlider::setForeColor(quint32 New_ForeColor)
{
    SliderCaption.colour = New_ForeColor;
    stored("ForeColor");
}

bool DMSlider::Enabled() const
{
    // The control's own flag: a disabled host does not make the control disabled.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void DMSlider::setEnabledProperty(bool New_Enabled)
{
    QWidget::setEnabled(New_Enabled);
    stored("Enabled");
}

QFont DMSlider::Font() const
{
    return SliderCaption.font;
}

void DMSlider::setFontProperty(const QFont &New_Font)
{
    SliderCaption.font = New_Font;
    stored("Font");
}

bool DMSlider::Border() const
{
    return m_borderStyle != 0;
}

void DMSlider::setBorder(bool New_Border)
{
    m_borderStyle = New_Border ? 1 : 0;
    stored("Border");
}

QString DMSlider::Caption() const
{
    return SliderCaption.text;
}

void DMSlider::setCaption(const QString &New_Caption)
{
    SliderCaption.text = New_Caption;
    stored("Caption");
}

QImage DMSlider::MaskPicture() const
{
    return HandleMaskPicture.picture;
}

void DMSlider::setMaskPicture(const QImage &New_MaskPicture)
{
    HandleMaskPicture.picture = New_MaskPicture;
    stored("MaskPicture");
}

QImage DMSlider::Picture() const
{
    return BackPicture.picture;
}

void DMSlider::setPicture(const QImage &New_Picture)
{
    BackPicture.picture = New_Picture;
    stored("Picture");
}

bool DMSlider::StrechPicture() const
{
    return readFlag(Strech);
}

void DMSlider::setStrechPicture(bool New_StrechPicture)
{
    Strech = flagText(New_StrechPicture);
    stored("StrechPicture");
}

bool DMSlider::Mask() const
{
    return readFlag(MaskBool);
}

void DMSlider::setMask(bool New_Mask)
{
    MaskBool = flagText(New_Mask);
    stored("Mask");
}

double DMSlider::Value() const
{
    return strictNumber(ValueLabel);
}

void DMSlider::setValue(double New_Value)
{
    const double before = leadingNumber(ValueLabel);
    double v = New_Value;
    if (v < 0)
        v = 0;
    if (leadingNumber(Max) < v)
        v = leadingNumber(Max);
    ValueLabel = numberText(v);
    changed("Value");
    UpdateSlider();
    emit Change(v);
    announceValue(before);
}

double DMSlider::MaxValue() const
{
    return strictNumber(Max);
}

void DMSlider::setMaxValue(double New_MaxValue)
{
    // The value is not clamped to the new maximum, and no Change is raised.
    Max = numberText(New_MaxValue);
    changed("MaxValue");
    computeRatio();
    DrawSlider();
}

QImage DMSlider::HPicture() const
{
    return HandlePicture.picture;
}

void DMSlider::setHPicture(const QImage &New_HPicture)
{
    HandlePicture.picture = New_HPicture;
    stored("HPicture");
}

void DMSlider::changed(const char *name)
{
    emit PropertyChanged(QString::fromLatin1(name));
}

void DMSlider::stored(const char *name)
{
    changed(name);
    UpdateSlider();
}

// ---- Methods ----------------------------------------------------------------------

void DMSlider::UpdateSlider()
{
    placeHandle();
    DrawSlider();
}

void DMSlider::ShowAboutBox()
{
    frmAbout box;
    box.exec();
}

// ---- The stored property set ---------------------------------------------------------

void DMSlider::ReadProperties(const PropertyBag &bag)
{
    m_backColor = quint32(bag.ReadProperty(QStringLiteral("BackColor"), qint32(ButtonFace)).toInt());
    SliderCaption.colour = quint32(bag.ReadProperty(QStringLiteral("ForeColor"), qint32(ButtonText)).toInt());
    QWidget::setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    SliderCaption.font = bag.ReadProperty(QStringLiteral("Font"), ambientFont()).value<QFont>();
    m_borderStyle = qint16(bag.ReadProperty(QStringLiteral("Border"), QVariant::fromValue<qint16>(0)).toInt());
    SliderCaption.text = bag.ReadProperty(QStringLiteral("Caption"), QStringLiteral("Slider")).toString();
    HandleMaskPicture.picture = bag.ReadProperty(QStringLiteral("MaskPicture")).value<QImage>();
    BackPicture.picture = bag.ReadProperty(QStringLiteral("Picture")).value<QImage>();
    Strech = textOf(bag.ReadProperty(QStringLiteral("StrechPicture"), QStringLiteral("true")));
    ValueLabel = textOf(bag.ReadProperty(QStringLiteral("Value"), QStringLiteral("5")));
    Max = textOf(bag.ReadProperty(QStringLiteral("MaxValue"), QStringLiteral("10")));
    HandlePicture.picture = bag.ReadProperty(QStringLiteral("HPicture")).value<QImage>();
    MaskBool = textOf(bag.ReadProperty(QStringLiteral("Mask"), false));
}

void DMSlider::WriteProperties(PropertyBag &bag) const
{
    auto picture = [](const PictureHolder &holder) {
        return holder.picture.isNull() ? QVariant() : QVariant(holder.picture);
    };
    bag.WriteProperty(QStringLiteral("BackColor"), qint32(m_backColor), qint32(ButtonFace));
    bag.WriteProperty(QStringLiteral("ForeColor"), qint32(SliderCaption.colour), qint32(ButtonText));
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("Font"), SliderCaption.font, ambientFont());
    bag.WriteProperty(QStringLiteral("Border"), QVariant::fromValue<qint16>(m_borderStyle),
                      QVariant::fromValue<qint16>(0));
    bag.WriteProperty(QStringLiteral("Caption"), SliderCaption.text, QStringLiteral("Slider"));
    bag.WriteProperty(QStringLiteral("MaskPicture"), picture(HandleMaskPicture));
    bag.WriteProperty(QStringLiteral("Picture"), picture(BackPicture));
    bag.WriteProperty(QStringLiteral("StrechPicture"), Strech, QStringLiteral("true"));
    bag.WriteProperty(QStringLiteral("Value"), ValueLabel, QStringLiteral("5"));
    bag.WriteProperty(QStringLiteral("MaxValue"), Max, QStringLiteral("10"));
    bag.WriteProperty(QStringLiteral("HPicture"), picture(HandlePicture));
    bag.WriteProperty(QStringLiteral("Mask"), MaskBool, false);
}

// ---- Geometry ------------------------------------------------------------------------

int DMSlider::surfaceWidth() const
{
    return qMax(0, width() - 2 * m_borderStyle);
}

int DMSlider::surfaceHeight() const
{
    return qMax(0, height() - 2 * m_borderStyle);
}

double DMSlider::trackWidth() const
{
    return double(surfaceWidth()) - double(HandlePicture.width());
}

QFont DMSlider::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

QColor DMSlider::colourOf(quint32 colour) const
{
    if (!(colour & 0x80000000u))
        return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    return systemColour(int(colour & 0xFF));
}

// PixelsPerUnit and HandleX for the current maximum and value; show and the MaxValue
// setter are the only places the ratio is worked out.
void DMSlider::computeRatio()
{
    PixelsPerUnit = divide(trackWidth(), leadingNumber(Max));
    HandleX = roundToInt16(leadingNumber(ValueLabel) * PixelsPerUnit);
}

void DMSlider::placeHandle()
{
    const double p = strictNumber(ValueLabel) * PixelsPerUnit;
    // Through number text and back: under a decimal comma the fraction is dropped here.
    HandleX = roundToInt16(leadingNumber(numberText(p)));
    HandleY = roundToInt16(surfaceHeight() / 2.0 - HandlePicture.height() / 2.0);
}

// ---- Painting --------------------------------------------------------------------------

void DMSlider::DrawSlider()
{
    const QSize size(surfaceWidth(), surfaceHeight());
    if (m_surface.size() != size)
        m_surface = QImage(size, QImage::Format_RGB32);
    if (m_surface.isNull()) {
        update();
        return;
    }
    QPainter painter(&m_surface);
    const double w = size.width();
    const double h = size.height();

    painter.fillRect(m_surface.rect(), colourOf(m_backColor));

    paintStep([&] {
        if (BackPicture.picture.isNull())
            return;
        const QRectF source(0, 0, BackPicture.width(), BackPicture.height());
        if (paintingFlag(Strech))
            painter.drawImage(QRectF(0, 0, w, h), BackPicture.picture, source);
        else
            painter.drawImage(source, BackPicture.picture, source);
    });

    QFont drawingFont;
    paintStep([&] {
        drawingFont.setFamily(SliderCaption.font.family());
        drawingFont.setPointSizeF(SliderCaption.font.pointSizeF());
        drawingFont.setBold(SliderCaption.font.bold());
        drawingFont.setItalic(SliderCaption.font.italic());
        drawingFont.setUnderline(SliderCaption.font.underline());
        painter.setFont(drawingFont);
        m_drawingFont = painter.font();
        painter.setPen(colourOf(SliderCaption.colour));
    });

    QPointF textPosition;
    paintStep([&] {
        const QSizeF caption = SliderCaption.size();
        textPosition = QPointF(w / 2 - caption.width() / 2, h / 2 - caption.height() / 2);
    });

    paintStep([&] {
        if (SliderCaption.text.isEmpty())
            return;
        const QFontMetricsF metrics(painter.font());
        painter.drawText(textPosition + QPointF(0, metrics.ascent()), SliderCaption.text);
    });

    paintStep([&] {
        if (paintingFlag(MaskBool)) {
            blit(painter, HandleX, HandleY, HandleMaskPicture.picture,
                 QPainter::RasterOp_SourceAndDestination);
            blit(painter, HandleX, HandleY, HandlePicture.picture,
                 QPainter::RasterOp_SourceOrDestination);
        } else {
            blit(painter, HandleX, HandleY, HandlePicture.picture, QPainter::CompositionMode_Source);
        }
    });

    painter.end();
    update();
}

void DMSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_borderStyle != 0) {
        painter.setPen(systemColour(6)); // window frame
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    QImage shown = m_surface;
    if (hasFocus() && !shown.isNull()) {
        // The focus shows as a rectangle one pixel inside the surface, its pixels
        // inverted: it stands apart from the border and from whatever track and handle
        // lie beneath. It is drawn on a copy; the surface keeps the slider alone.
        QPainter focus(&shown);
        focus.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        focus.setPen(QColor(Qt::white));
        focus.drawRect(shown.rect().adjusted(1, 1, -2, -2));
    }
    painter.drawImage(QPoint(m_borderStyle, m_borderStyle), shown);
}

// ---- Host notifications ----------------------------------------------------------------

void DMSlider::resizeEvent(QResizeEvent *)
{
    try {
        placeHandle();
    } catch (const RuntimeError &) {
        // A value that does not read as a number leaves the handle where it was.
    }
    DrawSlider();
}

void DMSlider::showEvent(QShowEvent *)
{
    try {
        computeRatio();
    } catch (const RuntimeError &) {
        // A maximum of 0 or a handle beyond 16 bits keeps the old ratio or position.
    }
    DrawSlider();
}

void DMSlider::handleMouse(MouseKind kind, qint16 button, qint16 shift, float x, float y)
{
    switch (kind) {
    case MouseKind::Down: emit MouseDown(button, shift, x, y); break;
    case MouseKind::Move: emit MouseMove(button, shift, x, y); break;
    case MouseKind::Up: emit MouseUp(button, shift, x, y); break;
    }
    if (button != 1)
        return;

    try {
        moveTo(numberText(std::floor(divide(x, PixelsPerUnit))));
    } catch (const RuntimeError &) {
        // Without a usable ratio the press changes nothing; the slider still repaints.
    }
    DrawSlider();
}

void DMSlider::moveTo(const QString &valueText)
{
    const double before = leadingNumber(ValueLabel);
    ValueLabel = valueText;
    if (leadingNumber(ValueLabel) < 0)
        ValueLabel = QStringLiteral("0");
    if (leadingNumber(Max) < leadingNumber(ValueLabel))
        ValueLabel = Max;
    emit Change(leadingNumber(ValueLabel));
    announceValue(before);

    HandleX = roundToInt16(leadingNumber(ValueLabel) * PixelsPerUnit);
    if (HandleX < 0)
        HandleX = 0;
    if (HandleX + HandlePicture.width() > surfaceWidth())
        HandleX = roundToInt16(trackWidth());
}

void DMSlider::keyPressEvent(QKeyEvent *event)
{
    // The keys a slider takes, each a step as a drag would make it: the value moves to
    // a whole number and stays within 0 and the maximum.
    const double value = leadingNumber(ValueLabel);
    double target = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down: target = std::ceil(value) - 1; break;
    case Qt::Key_Right:
    case Qt::Key_Up: target = std::floor(value) + 1; break;
    case Qt::Key_PageDown: target = std::ceil(value) - 2; break;
    case Qt::Key_PageUp: target = std::floor(value) + 2; break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = leadingNumber(Max); break;
    default: QWidget::keyPressEvent(event); return;
    }
    stepTo(target);
}

void DMSlider::chooseValue(double value)
{
    if (std::isnan(value))
        return;
    // Clamped before it is rounded, so an infinity never becomes number text.
    const double max = leadingNumber(Max);
    stepTo(value <= 0 ? 0 : value >= max ? max : std::round(value));
}

void DMSlider::stepTo(double target)
{
    try {
        moveTo(numberText(target));
    } catch (const RuntimeError &) {
        // A handle beyond 16 bits stays where it was; the value is set all the same.
    }
    DrawSlider();
}

void DMSlider::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void DMSlider::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void DMSlider::announceValue(double before)
{
    // A step that leaves the value as it was, such as Left at 0, tells nothing.
    const double now = leadingNumber(ValueLabel);
    if (now == before)
        return;
    QAccessibleValueChangeEvent event(this, now);
    QAccessible::updateAccessibility(&event);
}

void DMSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    const QPointF at = event->position() - QPointF(m_borderStyle, m_borderStyle);
    handleMouse(MouseKind::Down, buttonMask(event->button()), shiftMask(event->modifiers()),
                float(at.x()), float(at.y()));
}

void DMSlider::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position() - QPointF(m_borderStyle, m_borderStyle);
    handleMouse(MouseKind::Move, buttonMask(event->buttons()), shiftMask(event->modifiers()),
                float(at.x()), float(at.y()));
}

void DMSlider::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF at = event->position() - QPointF(m_borderStyle, m_borderStyle);
    handleMouse(MouseKind::Up, buttonMask(event->button()), shiftMask(event->modifiers()),
                float(at.x()), float(at.y()));
    const bool click = m_leftPressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_leftPressed = false;
    if (click)
        emit Click();
}
