#pragma once
// The application's style, with the standard icons that nothing shows at first made when
// first drawn. The menu bar asks for its overflow button's icon as it is made; reading
// that picture file makes Qt load every image plugin it has, the JPEG library among
// them, before the window can show, for a button this window never needs.

#include <QProxyStyle>

class DeferredIconStyle : public QProxyStyle
{
public:
    // Wraps the given style, taking it over.
    explicit DeferredIconStyle(QStyle *style);

    // Makes the application's style the base of one of these, unless the application
    // runs with a style sheet (whose own style wraps every other).
    static void install();

    // The overflow icons come with an engine of their own: a copy that is added to keeps
    // only the icon as made, not what is added.
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
