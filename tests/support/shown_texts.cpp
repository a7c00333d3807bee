/*
 * Gathers the texts a window offers its user, tooltips, menus and accessible names included, and
 * judges whether a text is Croatian. shownTexts takes the window and its visible children, reads
 * each by its widget class, and passes the strings through add, which labels them with the
 * widget's object name and their role. menuTexts does the same for a menu and its submenus.
 * looksCroatian does not depend on that list and takes one string at a time.
 */
#include "tests/support/shown_texts.h"

#include "forms/point_list.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <vector>

namespace ravnalo::testing {

namespace {

void add(std::vector<ShownText>& texts, const QWidget& widget, const char* what,
         const QString& text) {
    // Unset properties come back empty, so callers need not check them; text that passes is kept
    // untrimmed.
    if (!text.trimmed().isEmpty()) {
        texts.push_back({widget.objectName() + QLatin1Char(' ') + QLatin1String(what), text});
    }
}

void menuTexts(std::vector<ShownText>& texts, const QWidget& owner, const QMenu* menu) {
    // An action without a submenu has a null menu, which ends the recursion.
    if (menu == nullptr) {
        return;
    }
    add(texts, owner, "menu", menu->title());
    for (const QAction* action : menu->actions()) {
        add(texts, owner, "menu item", action->text());
        // QAction derives a missing tooltip from its text without the mnemonic mark, so "&Open"
        // would only be repeated as "Open". The remove works on the copy that text() returns, not
        // on the action.
        add(texts, owner, "menu item tip",
            action->toolTip() == action->text().remove('&') ? QString() : action->toolTip());
        menuTexts(texts, owner, action->menu());
    }
}

} // namespace

std::vector<ShownText> shownTexts(const QWidget& window) {
    std::vector<ShownText> texts;
    add(texts, window, "title", window.windowTitle());
    std::vector<const QWidget*> widgets{&window};
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        // isVisibleTo also works for a window not yet shown, as long as nothing in between is
        // hidden. Child dialogs and menus are windows of their own and fail the second test, as
        // would all children if window were itself embedded in another widget.
        if (child->isVisibleTo(&window) && child->window() == &window) {
            widgets.push_back(child);
        }
    }
    for (const QWidget* w : widgets) {
        add(texts, *w, "tooltip", w->toolTip());
        if (QAccessibleInterface* accessible =
                QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w))) {
            add(texts, *w, "accessible name", accessible->text(QAccessible::Name));
            add(texts, *w, "accessible description", accessible->text(QAccessible::Description));
        }
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            add(texts, *w, "text", label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            add(texts, *w, "caption", button->text());
            if (const auto* push = qobject_cast<const QPushButton*>(w)) {
                menuTexts(texts, *w, push->menu());
            }
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            add(texts, *w, "title", group->title());
        } else if (const auto* entry = qobject_cast<const QLineEdit*>(w)) {
            add(texts, *w, "text", entry->text());
            add(texts, *w, "placeholder", entry->placeholderText());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i) {
                add(texts, *w, "item", combo->itemText(i));
            }
        } else if (const auto* list = qobject_cast<const PointList*>(w)) {
            for (const QString& line : list->lineTexts()) {
                add(texts, *w, "line", line);
            }
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
            const QAbstractItemModel* model = view->model();
            // A view without a model skips the loop. rowCount() without a parent counts top-level
            // rows, so the children in a tree model are not read.
            for (int c = 0; model != nullptr && c < model->columnCount(); ++c) {
                add(texts, *w, "header", model->headerData(c, Qt::Horizontal).toString());
                add(texts, *w, "header tip",
                    model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString());
                for (int r = 0; r < model->rowCount(); ++r) {
                    const QModelIndex cell = model->index(r, c);
                    add(texts, *w, "cell", cell.data().toString());
                    add(texts, *w, "cell tip", cell.data(Qt::ToolTipRole).toString());
                }
            }
        }
        // Widgets of any class can carry actions; those of a menu bar are its menus, which
        // menuTexts then walks.
        for (const QAction* action : w->actions()) {
            add(texts, *w, "action", action->text());
            menuTexts(texts, *w, action->menu());
        }
    }
    if (const auto* box = qobject_cast<const QMessageBox*>(&window)) {
        add(texts, window, "message", box->text());
        add(texts, window, "information", box->informativeText());
    }
    return texts;
}

bool looksCroatian(const QString& text) {
    // One Croatian letter is enough, or one whole word from the list: the word bounds keep "na"
    // from matching inside "name", and the segmen entry takes "segmenta" but not the English
    // "segment".
    static const QRegularExpression croatian(
        QStringLiteral(
            "[čćđšžČĆĐŠŽ]|\\b(iteracij\\w*|slik\\w*|točk\\w*|tocka|duljin\\w*|"
            "mjeren\\w*|mjeril\\w*|prolaz\\w*|ravnal\\w*|udaljenost\\w*|spremi\\w*|"
            "odustani|kraj|pomoć|rezultat\\w*|graf\\w*|trag\\w*|pravac|pravca|"
            "stupnj\\w*|segmen[a-z]*a|izvan|prikaz\\w*|zadajte|kliknite|upišite|"
            "vjezb\\w*|razred\\w*|ucenik\\w*|dodaj\\w*|mapu|mapa|otvori\\w*|zatvori|izvjestaj\\w*|"
            "upute|obala|obale|"
            "je|su|na|od|za|ili|nije|ima|nema|kroz|uz|iz|sa)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString without = text;
    // The word "ravnalo" would match the ravnal entry by itself, so it is cut out first: "Ravnalo
    // help" gives false, while "ravnala" still counts.
    without.remove(QStringLiteral("ravnalo"), Qt::CaseInsensitive);
    return croatian.match(without).hasMatch();
}

} // namespace ravnalo::testing
