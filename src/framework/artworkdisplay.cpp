/*
 * Adapts a QLabel to the ImageControl interface, so the shared artwork routines can place, load
 * and fit pictures in a window. Geometry is converted between the label's pixels and twips on
 * every call. The QLabel overload of DisplayGraphicFile wraps the label for that one call and
 * hands it to the generic routine.
 */
#include "framework/artworkdisplay.h"
#include "platform/vbformat.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <cmath>

namespace zorvaks {

QRectF LabelImage::geometryTwips() const
{
    const QRect g = m_label->geometry();
    return QRectF(pixelsToTwips(g.x()), pixelsToTwips(g.y()), pixelsToTwips(g.width()), pixelsToTwips(g.height()));
}

void LabelImage::setGeometryTwips(const QRectF &box)
{
    // Rounds to the nearest pixel at 15 twips each. A left edge of 1507 twips gives 100.47 and so
    // 100 pixels, where truncation would always pull boxes up and to the left.
    const auto pixels = [](double twips) { return int(std::lround(twips / TwipsPerPixel)); };
    m_label->setGeometry(pixels(box.x()), pixels(box.y()), pixels(box.width()), pixels(box.height()));
}

bool LabelImage::loadPicture(const QString &file)
{
    QPixmap picture;
    if (!picture.load(file)) {
        // Clearing the label keeps an earlier picture from staying on show, so after a false
        // result the control holds no picture.
        m_label->clear();
        return false;
    }
    m_label->setPixmap(picture);
    // A stretched label keeps its box and scales the picture into it; otherwise the label takes
    // the picture's own pixel size.
    if (!m_label->hasScaledContents())
        m_label->resize(picture.size());
    return true;
}

QSizeF LabelImage::pictureSizeTwips() const
{
    // Reads back whatever the label now shows, so after a failed load the cleared label gives a
    // size of 0 by 0.
    const QPixmap picture = m_label->pixmap();
    return QSizeF(pixelsToTwips(picture.width()), pixelsToTwips(picture.height()));
}

void LabelImage::setStretch(bool on)
{
    m_label->setScaledContents(on);
}

void LabelImage::setVisible(bool visible)
{
    m_label->setVisible(visible);
    if (visible)
        m_label->repaint();
}

bool DisplayGraphicFile(QLabel *image, int height, int width, int left, int top, const QString &name,
                        const QString &alternative)
{
    // The wrapper only borrows the pointer and lives for this call alone; the label stays with its
    // window.
    LabelImage control(image);
    return DisplayGraphicFile(control, height, width, left, top, name, alternative);
}

void HideMoreArtworkOfActiveWindow()
{
    // With no active window of this application (focus elsewhere) there is nothing to hide.
    QWidget *window = QApplication::activeWindow();
    if (!window)
        return;
    // The label is emptied rather than hidden, while the picture is hidden; a window lacking
    // either one simply skips it.
    if (auto *label = window->findChild<QLabel *>(QStringLiteral("lblMore_1")))
        label->setText(QString());
    if (auto *picture = window->findChild<QLabel *>(QStringLiteral("imgMore_1")))
        picture->hide();
}

} // namespace zorvaks
