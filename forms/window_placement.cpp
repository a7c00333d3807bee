#include "forms/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <array>
#include <optional>

namespace ravnalo {

namespace {

// Between the main window and the one beside it.
constexpr int kGap = 8;

// Where this program last put a window, as its position then.
constexpr char kPlacedAt[] = "ravnaloPlacedAt";

void placeAt(QWidget& window, QPoint at) {
    window.move(at);
    window.setProperty(kPlacedAt, window.pos());
}

// The parts of `available` right of, below, left of and above `obstacle`, in that order.
std::array<QRect, 4> placesAround(const QRect& available, const QRect& obstacle) {
    return {QRect(QPoint(obstacle.right() + 1 + kGap, available.top()), available.bottomRight()),
            QRect(QPoint(available.left(), obstacle.bottom() + 1 + kGap), available.bottomRight()),
            QRect(available.topLeft(), QPoint(obstacle.left() - 1 - kGap, available.bottom())),
            QRect(available.topLeft(), QPoint(available.right(), obstacle.top() - 1 - kGap))};
}

// The window of `size` in `place`, as near `near` as the place lets it stand: against the
// obstacle's side (side 0 right of it, 1 below, 2 left, 3 above) and level with `near`.
QRect standIn(const QRect& place, QSize size, int side, const QRect& near) {
    const int x = side == 0 ? place.left()
                  : side == 2
                      ? place.right() + 1 - size.width()
                      : std::clamp(near.left(), place.left(),
                                   std::max(place.left(), place.right() + 1 - size.width()));
    const int y = side == 1 ? place.top()
                  : side == 3
                      ? place.bottom() + 1 - size.height()
                      : std::clamp(near.top(), place.top(),
                                   std::max(place.top(), place.bottom() + 1 - size.height()));
    return QRect(QPoint(x, y), size);
}

// The place around obstacle that gives the window the most of its wanted size (the first
// that gives all of it, and of places that give nearly as much the first), when that is at
// least `minimum`.
std::optional<QRect> bestAround(const QRect& available, const QRect& obstacle, const QRect& near,
                                QSize wanted, QSize minimum) {
    const std::array<QRect, 4> places = placesAround(available, obstacle);
    std::optional<QRect> best;
    long bestArea = -1;
    for (int side = 0; side < 4; ++side) {
        const QRect& place = places[static_cast<std::size_t>(side)];
        if (place.width() < minimum.width() || place.height() < minimum.height()) {
            continue;
        }
        const QSize size = wanted.boundedTo(place.size());
        const long area = static_cast<long>(size.width()) * size.height();
        if (area > bestArea + bestArea / 10) {
            bestArea = area;
            best = standIn(place, size, side, near);
        }
        if (size == wanted) {
            break;
        }
    }
    return best;
}

} // namespace

void centreOnScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->geometry();
    const QSize outer = window.frameGeometry().size();
    const float left = static_cast<float>(area.width() - outer.width()) / 2.0f;
    const float top = static_cast<float>(area.height() - outer.height()) / 2.0f;
    // On a screen lower than the window the title bar stays on screen, or the window
    // could no longer be dragged.
    placeAt(window, QPoint(area.left() + qRound(left), area.top() + std::max(0, qRound(top))));
}

bool movedByUser(const QWidget& window) {
    const QVariant placed = window.property(kPlacedAt);
    return !placed.isValid() || placed.toPoint() != window.pos();
}

std::optional<std::pair<QRect, QRect>> placePair(const QRect& available, const QRect& main,
                                                 QSize wanted, QSize minimum) {
    const int room = available.width() - main.width() - kGap;
    if (room < minimum.width() || main.height() > available.height() ||
        minimum.height() > available.height()) {
        return std::nullopt;
    }
    const QSize size(std::min(room, std::max(wanted.width(), minimum.width())),
                     std::clamp(wanted.height(), minimum.height(), available.height()));
    const int left = available.left() + (room - size.width()) / 2;
    const int top = std::clamp(main.top(), available.top(), available.bottom() + 1 - main.height());
    const QRect movedMain(QPoint(left, top), main.size());
    const QRect beside(
        QPoint(movedMain.right() + 1 + kGap,
               std::clamp(top, available.top(), available.bottom() + 1 - size.height())),
        size);
    return std::make_pair(movedMain, beside);
}

QRect placeBeside(const QRect& available, const QRect& main, const QRect& keepInSight, QSize wanted,
                  QSize minimum) {
    minimum = minimum.boundedTo(available.size());
    wanted = wanted.expandedTo(minimum);
    if (const std::optional<QRect> beside = bestAround(available, main, main, wanted, minimum)) {
        return *beside;
    }
    if (const std::optional<QRect> over =
            bestAround(available, keepInSight, main, wanted, minimum)) {
        return *over;
    }
    // No room anywhere: at the screen's right edge, over as little of the picture as its least
    // width lets it.
    const int besidePicture = available.right() - keepInSight.right() - kGap;
    const QSize size =
        QSize(std::clamp(besidePicture, minimum.width(), wanted.width()), wanted.height())
            .boundedTo(available.size());
    return QRect(
        QPoint(available.right() + 1 - size.width(),
               std::clamp(main.top(), available.top(), available.bottom() + 1 - size.height())),
        size);
}

void placeBeside(QWidget& anchor, const QWidget& keepInSight, QWidget& window, QSize wanted,
                 QSize minimum) {
    const QScreen* screen = anchor.screen();
    if (screen == nullptr) {
        return;
    }
    // The window system tells a window's frame only once it is shown: the anchor's stands
    // for it.
    const QRect anchorFrame = anchor.frameGeometry();
    const QRect anchorInner = anchor.geometry();
    const QMargins frame(
        anchorInner.left() - anchorFrame.left(), anchorInner.top() - anchorFrame.top(),
        anchorFrame.right() - anchorInner.right(), anchorFrame.bottom() - anchorInner.bottom());
    const QSize outer(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QRect available = screen->availableGeometry();
    const QRect sight(keepInSight.mapToGlobal(QPoint(0, 0)), keepInSight.size());
    QRect place = placeBeside(available, anchorFrame, sight, wanted + outer, minimum + outer);
    // Over the main window, or narrower than it wants while the pair could stand apart.
    const auto pair = movedByUser(anchor)
                          ? std::nullopt
                          : placePair(available, anchorFrame, wanted + outer, minimum + outer);
    if (pair && (place.intersects(anchorFrame) || pair->second.width() > place.width())) {
        placeAt(anchor, pair->first.topLeft());
        place = pair->second;
    }
    window.resize(place.size() - outer);
    placeAt(window, place.topLeft());
}

} // namespace ravnalo
