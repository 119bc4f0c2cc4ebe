#pragma once
// The application's style, with the standard icons that nothing shows at first made when
// first drawn. The menu bar asks for its overflow button's icon as it is made; reading
// that picture file makes Qt load every image plugin it has, the JPEG library among
// them, before the window can show, for a button this window never needs.

#include <QProxyStyle>

class DeferredIconStyle : public QProxyStyle
{
public:
    // Wraps the style the application would have used.
    DeferredIconStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
