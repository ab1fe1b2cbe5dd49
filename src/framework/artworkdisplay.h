#pragma once
// Artwork shown in a window's image control (a QLabel placed by position, not by a layout).
#include "framework/artwork.h"

class QLabel;

namespace zorvaks {

// A QLabel as an image control: 15 twips to the pixel; stretching scales the picture to the label.
class LabelImage : public ImageControl {
public:
    explicit LabelImage(QLabel *label) : m_label(label) {}
    QRectF geometryTwips() const override;
    void setGeometryTwips(const QRectF &box) override;
    bool loadPicture(const QString &file) override;
    QSizeF pictureSizeTwips() const override;
    void setStretch(bool on) override;
    void setVisible(bool visible) override;

private:
    QLabel *m_label;
};

bool DisplayGraphicFile(QLabel *image, int height, int width, int left, int top, const QString &name,
                        const QString &alternative);

} // namespace zorvaks
