// The notice box on arbitrary texts (ampersands, markup, control characters, invalid UTF-8,
// unpaired surrogates): the box shows the text, its hidden characters written as codes, as a
// label caption draws it; nothing of it is read as markup and nothing hidden reaches the screen.
// Input: a byte whose lowest bit says how the rest is read, as UTF-8 or as raw UTF-16.
#include <QApplication>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "ui/boxes/notice_box.h"
#include "ui/text/utf16_character.h"
#include "platform/hidden_character.h"
#include "ui/text/visible_text.h"

namespace {

QApplication* application = nullptr;

std::string Escaped(const QString& text) {
    std::string escaped;
    for (const QChar c : text) {
        char unit[16];
        std::snprintf(unit, sizeof unit, c.unicode() >= 32 && c.unicode() < 127 ? "%c" : "\\u%04x", c.unicode());
        escaped += unit;
    }
    return escaped;
}

// What a label caption shows of the text, and which of those characters are underlined.
struct Caption {
    QString shown;
    QString underlined;
};

// The character after "&" is underlined whole, a surrogate pair as one character.
Caption ExpectedCaption(const QString& text) {
    Caption caption;
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool underline = false;
        if (text[i] == u'&') {
            if (++i == text.size()) break;
            underline = text[i] != u'&';
        }
        const qsizetype length = ui::Utf16CharacterLength(text, i);
        const QString character = text.mid(i, length);
        i += length - 1;
        if (underline) caption.underlined += character;
        caption.shown += character;
    }
    return caption;
}

// The first character that shows nothing or moves the text around it, or -1.
qsizetype FirstHiddenCharacter(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (platform::IsHiddenCharacter(ui::Utf16CharacterAt(text, i))) return i;
        i += ui::Utf16CharacterLength(text, i) - 1;
    }
    return -1;
}

Caption ShownCaption(const QLabel& label) {
    QTextDocument document;
    document.setHtml(label.text());
    Caption caption{document.toRawText(), {}};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontUnderline()) caption.underlined += it.fragment().text();
    return caption;
}

void CheckOpenBox(const QString& text) {
    QWidget* box = QApplication::activeModalWidget();
    fuzz::Require(box != nullptr, [] { return std::string("no notice box opened"); });
    const QLabel* label = box->findChild<QLabel*>();
    fuzz::Require(label != nullptr, [] { return std::string("the notice box has no label"); });
    // Hidden characters are written out as their codes first; the caption is drawn from that text.
    const Caption expected = ExpectedCaption(ui::WithHiddenCharactersShown(text));
    const Caption shown = ShownCaption(*label);
    fuzz::Require(FirstHiddenCharacter(shown.shown) < 0, [&] {
        return "the text " + Escaped(text) + " is shown with a hidden character: " + Escaped(shown.shown);
    });
    fuzz::Require(shown.shown == expected.shown && shown.underlined == expected.underlined, [&] {
        return "the text " + Escaped(text) + " is shown as " + Escaped(shown.shown) + " with " +
               Escaped(shown.underlined) + " underlined; expected " + Escaped(expected.shown) + " with " +
               Escaped(expected.underlined) + " underlined";
    });
    box->grab();
    box->close();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // No window system and no session bus: nothing of the fuzzing run outlives it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    application = new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const char* rest = reinterpret_cast<const char*>(data) + 1;
    QString text;
    if ((data[0] & 1) != 0) {
        text.resize(static_cast<qsizetype>((size - 1) / 2));
        std::memcpy(text.data(), rest, static_cast<std::size_t>(text.size()) * 2);
    } else {
        text = QString::fromUtf8(rest, static_cast<qsizetype>(size - 1));
    }
    bool checked = false;
    QTimer::singleShot(0, [&] {
        CheckOpenBox(text);
        checked = true;
    });
    ui::ShowNotice(text);
    fuzz::Require(checked, [] { return std::string("the notice box returned before it was shown"); });
    return 0;
}
