// Showing the windows loads no image-format plugin: reading any picture file, even one of
// Qt's resources, makes Qt load and ask every plugin (about 7 ms and 1.5 MB of a start).
// In a program of its own, since any picture opened before would have loaded them.

#include "forms/Form1.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <link.h>

#include <string>
#include <vector>

namespace {

// The image-format plugins loaded into this process.
std::vector<std::string> loadedImagePlugins() {
    std::vector<std::string> found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (name.find("/imageformats/") != std::string::npos) {
                static_cast<std::vector<std::string>*>(out)->push_back(name);
            }
            return 0;
        },
        &found);
    return found;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += name + "\n";
    }
    return text;
}

TEST(StartUp, ShowsBothWindowsWithoutLoadingAnImagePlugin) {
    ASSERT_TRUE(loadedImagePlugins().empty()) << joined(loadedImagePlugins());
    ravnalo::Form1 window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.grab(); // every control painted, group box frames included
    QTest::qWait(20);
    EXPECT_TRUE(loadedImagePlugins().empty()) << joined(loadedImagePlugins());

    // The help window, through its button, with its own picture.
    auto* help = window.findChild<QWidget*>(QStringLiteral("Picture2"));
    ASSERT_NE(help, nullptr);
    QTest::keyClick(help, Qt::Key_Space);
    QWidget* helpWindow = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != &window && top->isVisible()) {
                helpWindow = top;
            }
        }
        return helpWindow != nullptr;
    }));
    helpWindow->grab();
    EXPECT_TRUE(loadedImagePlugins().empty()) << joined(loadedImagePlugins());

    // The check sees plugins when there are: a picture read the ordinary way loads them.
    QBuffer png;
    png.open(QIODevice::ReadWrite);
    ASSERT_TRUE(QImageWriter(&png, "png").write(QImage(4, 4, QImage::Format_RGB32)));
    png.seek(0);
    EXPECT_FALSE(QImageReader(&png).read().isNull());
    EXPECT_FALSE(loadedImagePlugins().empty());
}

} // namespace
