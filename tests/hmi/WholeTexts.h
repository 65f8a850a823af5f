#ifndef WHOLETEXTS_H
#define WHOLETEXTS_H

#include <QChar>
#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QJSValue>
#include <QQuickItem>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QTextLayout>

// Whether a user sees a text whole: not elided, broken only where the text
// may break, every glyph in a font, drawn inside its row or box.
namespace HmiTest {

inline bool isText(const QQuickItem *item) { return item->inherits("QQuickText"); }

inline bool shown(const QQuickItem *item)
{
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() <= 0)
            return false;
    }
    return true;
}

// The box a text must stay inside: its menu row above the separator, else
// the nearest rectangle around it (button, popup, panel).
inline QRectF boxOf(const QQuickItem *text, const QQuickItem **owner)
{
    for (const QQuickItem *at = text->parentItem(); at; at = at->parentItem()) {
        const QVariant content = at->property("contentHt");
        if (content.isValid()) {
            *owner = at;
            return QRectF(0, 0, at->width(), content.toReal());
        }
        if (at->inherits("QQuickRectangle") && at->width() > 0 && at->height() > 0) {
            *owner = at;
            return QRectF(0, 0, at->width(), at->height());
        }
    }
    *owner = nullptr;
    return QRectF();
}

inline bool hasGlyph(const QFont &font, uint ucs4)
{
    static QHash<QString, bool> knownGlyphs;
    const QString key = font.key() + QLatin1Char('/') + QString::number(ucs4);
    auto known = knownGlyphs.constFind(key);
    if (known != knownGlyphs.constEnd())
        return *known;
    // Laid out alone, through the same fallback fonts as any text: glyph 0
    // is the empty box drawn where no font has the character.
    QTextLayout layout(QString::fromUcs4(&ucs4, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool found = true;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        for (quint32 glyph : run.glyphIndexes())
            found = found && glyph != 0;
    }
    knownGlyphs.insert(key, found);
    return found;
}

// What is wrong with a text as drawn; empty when nothing is.
inline QString textFault(const QQuickItem *text)
{
    if (text->property("truncated").toBool())
        return QStringLiteral("elided");

    // The font it is drawn in: a text that shrinks to fit tells its size.
    QFont font = text->property("font").value<QFont>();
    if (text->property("fontSizeMode").toInt() != 0) {
        const QJSValue info = text->property("fontInfo").value<QJSValue>();
        font.setPixelSize(info.property(QStringLiteral("pixelSize")).toInt());
    }
    QString shownText = text->property("text").toString();
    shownText.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QVector<uint> chars = shownText.toUcs4();
    for (uint c : chars) {
        if (!QChar::isSpace(c) && QChar::category(c) != QChar::Other_Control && !hasGlyph(font, c))
            return QStringLiteral("no glyph for U+%1").arg(c, 4, 16, QLatin1Char('0'));
    }

    // Its lines as laid out in its width, each break at a place where the
    // text may break.
    const int wrap = text->property("wrapMode").toInt();
    const qreal room = text->width() - text->property("leftPadding").toReal() - text->property("rightPadding").toReal();
    if (wrap != QTextOption::NoWrap && room > 0) {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapMode(wrap));
        QTextLayout layout(shownText, font);
        layout.setTextOption(option);
        layout.beginLayout();
        QVector<QTextLine> lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room);
            lines << line;
        }
        layout.endLayout();
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, shownText);
        for (int i = 1; i < lines.size(); ++i) {
            const int at = lines[i].textStart();
            breaks.setPosition(at);
            if (shownText.at(at - 1) != QChar::LineSeparator && !breaks.isAtBoundary())
                return QStringLiteral("broken inside a word at \"%1|%2\"")
                        .arg(shownText.mid(lines[i - 1].textStart(), at - lines[i - 1].textStart()),
                             shownText.mid(at, lines[i].textLength()));
        }
        for (const QTextLine &line : lines) {
            if (line.naturalTextWidth() > room + 1)
                return QStringLiteral("a word wider than its %1 px at %2 px").arg(room).arg(QFontInfo(font).pixelSize());
        }
    }

    // Drawn inside its row or box.
    const QQuickItem *owner = nullptr;
    const QRectF box = boxOf(text, &owner);
    if (owner) {
        const QRectF drawn = text->mapRectToItem(owner, text->boundingRect());
        if (!box.adjusted(-1, -1, 1, 1).contains(drawn))
            return QStringLiteral("drawn at %1,%2 %3x%4 outside its %5 of %6x%7")
                    .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                    .arg(QString::fromLatin1(owner->metaObject()->className()))
                    .arg(box.width()).arg(box.height());
    }
    return QString();
}

// The faults of the texts shown under from, one line each, named by where.
inline void collectTextFaults(const QQuickItem *from, const QString &where, QStringList &faults)
{
    if (!from || !from->isVisible() || from->objectName() == QLatin1String("popupInputPanel"))
        return;
    if (isText(from) && shown(from) && !from->property("text").toString().isEmpty()) {
        const QString fault = textFault(from);
        if (!fault.isEmpty())
            faults << QStringLiteral("%1: \"%2\" %3").arg(where, from->property("text").toString(), fault);
    }
    const QList<QQuickItem *> children = from->childItems();
    for (const QQuickItem *child : children)
        collectTextFaults(child, where, faults);
}

}

#endif // WHOLETEXTS_H
