/*
 * Collects form fields and scripts while a page is open and writes them as PDF objects afterwards.
 * DrawField builds most of a field's dictionary and parks it in m_pageFields, where OnFieldEvent
 * can still attach scripts to it; WritePageFields then writes the objects, links them to the page
 * and empties the list. Scripts for page events wait in two strings that go out with the same
 * page, while those of the document wait until WriteDocumentScripts.
 */
#include "pdf/writer/clsPDFCreator.h"

#include "common/Linguagens2.h"

namespace {

// The first flag of the list that is set, by the texts in the same order; empty with none.
const char *camposPrimeiro(qint32 flags, std::initializer_list<std::pair<qint32, const char *>> choices,
                           const char *none = "")
{
    // The order of the list decides when several flags are set, not their values.
    for (const auto &[flag, text] : choices)
        if (flags & flag)
            return text;
    return none;
}

} // namespace

// Value and Extra change meaning with Kind: text and maximum length for 0, options split by '|'
// and the number of the chosen one for 2 and 3, caption and script for 5, while 1 and 4 look only
// at whether Value is "true". The field is stored as the last step, so an error on the way leaves
// none behind and is recorded, not thrown.
void clsPDFCreator::DrawField(const QString &Name, qint32 Kind, float X, float Y, float W, float H,
                              const QString &Value, const QString &Extra, const QString &Tooltip, qint32 Flags)
{
    try {
        // A field belongs to the page it is drawn on: with none open it would be lost unseen.
        if (!m_pageOpen)
            throw pdf::PdfError(pdf::NothingOpen, Linguagens2::Traduz(6039) + QStringLiteral(" \"") + Name + QLatin1Char('"'));
        const float s = m_scaleFactor;
        const float left = X * s, top = m_paperHeight - Y * s;

        // Each term added to ff, here and under Kind, is a different bit, so adding works like
        // or-ing: Flags 0x18 gives 1 + 4096 = 4097.
        qint64 ff = 0;
        if (Flags & 8)
            ff += 1;
        if (Flags & 0x10)
            ff += 4096;
        if (Flags & 0x20)
            ff += 8192;
        if (Flags & 0x80)
            ff += 2097152;
        if (Flags & 0x100) {
            ff += 4194304;
            RequireVersion(1);
        }
        if (Flags & 0x200) {
            ff += 8388608;
            RequireVersion(1);
        }
        if (Flags & 0x400) {
            ff += 16777216;
            RequireVersion(2);
        }
        // The second bit works by its absence: Flags 0 gives 4, Flags 1 gives 6, and Flags 2 alone
        // gives 0, for which no /F is written.
        const int annotationFlags = ((Flags & 1) ? 2 : 0) + ((Flags & 2) ? 0 : 4);

        FieldRecord field;
        field.Name = Name;
        field.Kind = Kind;
        field.Tooltip = Tooltip;
        QByteArray d = "<< /Type /Annot /Subtype /Widget \r /Rect [ " + NumberToText(left) + ' ' + NumberToText(top) + ' '
                       + NumberToText(left + W * s) + ' ' + NumberToText(top - H * s) + ']';
        if (annotationFlags != 0)
            d += " /F " + QByteArray::number(annotationFlags) + ' ';

        QByteArray characteristics;
        if (!(Flags & 4) && !m_noFill && IsPlainColour(m_fillColor))
            characteristics = " /BG [ " + m_fillColor.mid(1).toLatin1() + " ] ";
        // A border needs a line colour that is set and not switched off. Its colour goes in front
        // of the background's, and the '#' that opens the stored text is dropped.
        if (m_lineColor.startsWith(QLatin1Char('#')) && !m_noStroke && !(Flags & 0x4000)) {
            const char *width = (Flags & 0x8000) ? "2 " : (Flags & 0x10000) ? "3 " : "1 ";
            const char *style = camposPrimeiro(
                Flags, {{0x20000, "/S /D /D [ 1 1 ]"}, {0x80000, "/S /I"}, {0x40000, "/S /B"}, {0x100000, "/S /U"}}, "/S /S");
            d += "\r/BS << /Type /Border /W " + QByteArray(width) + style + ">>";
            characteristics.prepend(" /BC [ " + m_lineColor.mid(1).toLatin1() + " ] ");
        }
        characteristics += camposPrimeiro(Flags, {{0x4000000, "/R 90 "}, {0x8000000, "/R 180 "}, {0x10000000, "/R 270 "}});

        const auto buttonState = [&](qint64 flags) {
            d += " /FT /Btn /Ff " + QByteArray::number(flags);
            d += Value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ? " /V /S#EC /DV /Yes " : " ";
        };
        switch (Kind) {
        case 0: {
            d += " /FT /Tx /Ff " + QByteArray::number(ff) + ' ';
            if (Flags & 0x800)
                d += "\r/Q 2 ";
            else if (Flags & 0x1000)
                d += "\r/Q 1 ";
            bool ok = false;
            // Anything but a positive whole number leaves the length unlimited.
            const int length = Extra.trimmed().toInt(&ok);
            if (ok && length > 0)
                d += " /MaxLen " + QByteArray::number(length) + ' ';
            field.Value = Value;
            break;
        }
        case 1:
            field.Caption = QString::fromLatin1(camposPrimeiro(
                Flags, {{0x400000, "5"}, {0x800000, "F"}, {0x200000, "l"}, {0x1000000, "H"}, {0x2000000, "n"}}, "4"));
            buttonState(ff);
            break;
        case 2:
        case 3: {
            if (Kind == 3)
                ff += 131072;
            d += " /FT /Ch /Ff " + QByteArray::number(ff) + ' ';
            field.Value = Value;
            bool ok = false;
            const int selected = Extra.trimmed().toInt(&ok);
            // Options count from 1, and the upper limit is what qint16 can hold.
            if (ok && selected >= 1 && selected <= 32767)
                field.SelectedOption = qint16(selected);
            break;
        }
        case 4:
            field.Caption = QStringLiteral("l");
            buttonState(ff + 32768 + 16384);
            break;
        case 5:
            d += " /FT /Btn /Ff " + QByteArray::number(ff + 65536);
            field.Caption = Value;
            if (!Extra.isEmpty())
                field.Action = " /A << /S /JavaScript /JS " + QByteArray::number(WriteTextObject(Extra)) + " 0 R >> ";
            break;
        default: break;
        }
        field.Dictionary = d;
        // A size of 0 in the appearance string lets the viewer fit the text to the field.
        field.DefaultAppearance = DefaultAppearance("DrawField", (Flags & 0x2000) ? 0 : m_fontSize, m_textColor, true);
        field.Characteristics = characteristics;
        m_pageFields.push_back(std::move(field));
    } catch (const pdf::PdfError &e) {
        StoreError("DrawField", e);
    }
}

// Attaches a script to the field of that name and to all those below it: "addr" reaches
// "addr.street" but not "address". The script is written once and shared by every field found.
// Event 0 replaces the field's main action, including the one DrawField made from Extra; the
// others are added under their own key.
void clsPDFCreator::OnFieldEvent(qint32 Event, const QString &Name, const QString &Script)
{
    static const char *const keys[] = {"", " /D ", " /E ", " /X ", " /Fo ", " /Bl ", " /K ", " /V ", " /C ", " /F "};
    if (m_pdfaMode || Script.isEmpty() || Event < 0 || Event > 9)
        return;
    try {
        const QString prefix = Name + QLatin1Char('.');
        std::vector<FieldRecord *> targets;
        for (auto field = m_pageFields.rbegin(); field != m_pageFields.rend(); ++field)
            if (field->Name == Name || field->Name.startsWith(prefix))
                targets.push_back(&*field);
        // Events reach only fields already placed on the open page.
        if (targets.empty())
            throw pdf::PdfError(pdf::BadValue, Linguagens2::Traduz(6041) + QStringLiteral(" \"") + Name + QLatin1Char('"'));
        const QByteArray action = "<< /S /JavaScript /JS " + QByteArray::number(WriteTextObject(Script)) + " 0 R >> ";
        for (FieldRecord *field : targets) {
            if (Event == 0) {
                field->Action = " /A " + action;
            } else {
                field->AdditionalActions += keys[Event] + action;
                if (Event == 8)
                    field->Calculated = true;
            }
        }
    } catch (const pdf::PdfError &e) {
        StoreError("OnFieldEvent", e);
    }
}

// Events 0 and 1 belong to the open page and 2 to 8 to the document. Without Replace the script is
// joined straight on to the earlier one, so the caller must end each piece with its own separator.
void clsPDFCreator::OnDocEvent(qint32 Event, const QString &Script, bool Replace)
{
    if (m_pdfaMode || Event < 0 || Event > 8)
        return;
    if (Event <= 1 && !m_pageOpen) {
        // The next page would begin without it: the script would be lost unseen.
        StoreError("OnDocEvent", pdf::PdfError(pdf::NothingOpen, Linguagens2::Traduz(6040)));
        return;
    }
    QString &stored = Event == 0 ? m_pageOpenScript : Event == 1 ? m_pageCloseScript : m_documentScripts[std::size_t(Event)];
    stored = Replace ? Script : stored + Script;
    if (Event >= 3 && Event <= 7)
        RequireVersion(1);
}

// Uses up what the page gathered: fields and page scripts are cleared here, so the next page
// starts with none. The page's record must already hold its object number, and also its dictionary
// if there are page scripts.
void clsPDFCreator::WritePageFields(std::size_t index)
{
    PageRecord &page = m_pageRecords[index];
    const QByteArray pageReference = " /P " + QByteArray::number(page.objectNumber) + " 0 R";
    for (const FieldRecord &field : m_pageFields) {
        const int number = BeginObj(0);
        QByteArray d = field.Dictionary + " /DA " + LiteralString(field.DefaultAppearance) + " /T " + TextString(field.Name);
        if (!field.Tooltip.isEmpty())
            d += " /TU " + TextString(field.Tooltip);
        QByteArray characteristics = field.Characteristics;
        if (field.Kind == 0 && !field.Value.isEmpty()) {
            // The value is also written as the default, so resetting the form brings it back.
            const QByteArray value = TextString(field.Value);
            d += " /V " + value + " /DV " + value;
        } else if (field.Kind == 2 || field.Kind == 3) {
            const QStringList options = field.Value.split(QLatin1Char('|'));
            d += " /Opt [";
            for (const QString &option : options)
                d += ' ' + TextString(option);
            d += " ]";
            // With "red|green|blue" and 2, green is selected; 0 or a number past the end selects
            // nothing.
            if (field.SelectedOption >= 1 && field.SelectedOption <= options.size()) {
                const QByteArray value = TextString(options[field.SelectedOption - 1]);
                d += " /V " + value + " /DV " + value;
            }
        }
        if (field.Kind == 1 || field.Kind == 4 || field.Kind == 5)
            characteristics += "/CA " + TextString(field.Caption) + ' ';
        if (!characteristics.isEmpty())
            d += " /MK << " + characteristics + ">>";
        if (!field.AdditionalActions.isEmpty())
            d += " /AA << " + field.AdditionalActions + " >>";
        d += field.Action + pageReference + " >>";
        WriteLine(d);
        EndObj();
        const QByteArray reference = QByteArray::number(number) + " 0 R ";
        m_formFieldRefs += reference;
        page.annotations += reference;
        // Calculated fields are listed in the order they were drawn, page after page as the pages
        // are written.
        if (field.Calculated)
            m_calcOrderRefs += reference;
    }
    m_pageFields.clear();

    QByteArray actions;
    if (!m_pageOpenScript.isEmpty())
        actions += " /O << /S /JavaScript /JS " + QByteArray::number(WriteTextObject(m_pageOpenScript)) + " 0 R >>";
    if (!m_pageCloseScript.isEmpty())
        actions += " /C << /S /JavaScript /JS " + QByteArray::number(WriteTextObject(m_pageCloseScript)) + " 0 R >>";
    m_pageOpenScript.clear();
    m_pageCloseScript.clear();
    // The dictionary is already closed at this point, so the entry goes in just before its final
    // ">>".
    if (!actions.isEmpty() && page.dictionary.endsWith(">>"))
        page.dictionary.insert(page.dictionary.size() - 2, "\r/AA <<" + actions + " >>");
}

// Writes the document's scripts and returns the catalog text that refers to them. Script 8 is
// handed back through javaScriptNames instead, because it belongs in the names dictionary; the
// argument is cleared first, so it is empty when there is none.
QByteArray clsPDFCreator::WriteDocumentScripts(QByteArray &javaScriptNames)
{
    javaScriptNames.clear();
    const auto script = [this](int event) {
        // An empty script writes no object and gives 0, which the tests below take as absent.
        const QString &text = m_documentScripts[std::size_t(event)];
        return text.isEmpty() ? 0 : WriteTextObject(text);
    };
    const int open = script(2);
    const int willClose = script(3);
    const int willSave = script(5);
    const int didSave = script(7);
    const int willPrint = script(4);
    const int didPrint = script(6);
    if (const int global = script(8))
        javaScriptNames = "/JavaScript << /Names [ " + LiteralString("globalscript") + " << /S /JavaScript /JS "
                          + QByteArray::number(global) + " 0 R >> ] >> ";

    QByteArray catalog;
    if (open)
        catalog += "/OpenAction << /S /JavaScript /JS " + QByteArray::number(open) + " 0 R >> ";
    QByteArray events;
    // The keys do not follow the event numbers: 4 and 6 are the print pair, 5 and 7 the save pair.
    const std::pair<const char *, int> entries[] = {
        {" /WC ", willClose}, {" /WS ", willSave}, {" /DS ", didSave}, {" /WP ", willPrint}, {" /DP ", didPrint}};
    for (const auto &[key, number] : entries)
        if (number)
            events += QByteArray(key) + "<< /Type /Action /S /JavaScript /JS " + QByteArray::number(number) + " 0 R >>\r";
    if (!events.isEmpty())
        catalog += "\n/AA <<" + events + ">> ";
    return catalog;
}
