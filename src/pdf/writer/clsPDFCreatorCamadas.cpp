/*
 * Marks stretches of page content as belonging to layers and later writes the objects that define
 * those layers. The begin and end methods put only marks in the content, naming a layer by its
 * place in m_layers or m_conditionalLayers, so entries must keep their place once used.
 * WriteLayers turns both lists into objects, fills m_layerProperties with the names used in the
 * marks and returns the catalog's entry, so it has to run after the last layer has begun.
 */
#include "pdf/writer/clsPDFCreator.h"

namespace {

// Layers are one layer whatever the letter case of their names.
bool camadasMesmoNome(const QString &a, const QString &b)
{
    // The length test also keeps apart names that match only because a letter grows in upper case,
    // as "ß" does into "SS".
    return a.size() == b.size() && a.toUpper() == b.toUpper();
}

} // namespace

// Reopens a layer whose name is already known, and then ignores the other arguments: visibility,
// listing and parent are those of the first call.
void clsPDFCreator::BeginLayer(const QString &Name, bool Visible, bool ShowInList, const QString &Parent)
{
    if (m_pdfaMode)
        return;
    std::size_t index = 0;
    while (index < m_layers.size() && !camadasMesmoNome(m_layers[index].Name, Name))
        ++index;
    if (index == m_layers.size())
        m_layers.push_back({Name, Visible, ShowInList, 0, Parent, QByteArray()});
    WriteContent("/OC /" + m_resourcePrefix + "LAY_" + QByteArray::number(index + 1) + " BDC");
}

void clsPDFCreator::EndLayer()
{
    // Open layers are not counted, so each call must pair with a begin; EMC closes the innermost
    // mark, whichever kind it is.
    if (!m_pdfaMode && !m_layers.empty())
        WriteContent("EMC");
}

void clsPDFCreator::BeginConditionalLayer(const QString &Layers, qint16 Policy)
{
    if (m_pdfaMode)
        return;
    // Each call adds an entry, even for a list used before. The names are looked up only in
    // WriteLayers, so they may belong to layers begun later.
    m_conditionalLayers.push_back({Policy, Layers});
    WriteContent("/OC /" + m_resourcePrefix + "GRLAY_" + QByteArray::number(m_conditionalLayers.size()) + " BDC");
}

void clsPDFCreator::EndConditionalLayer()
{
    if (!m_pdfaMode && !m_conditionalLayers.empty())
        WriteContent("EMC");
}

// Lists the layers under a parent, each followed by its own children in brackets, and keeps that
// bracket in OrderText. If layer 5 has the single child 6, the result is "5 0 R [6 0 R ] ". It
// needs the object numbers, so they are assigned first.
QByteArray clsPDFCreator::LayerOrder(const QString &parent, std::vector<bool> &listed)
{
    QByteArray result;
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        LayerEntry &layer = m_layers[i];
        // A layer met again is part of a loop of parents: it stays where it was listed first.
        if (layer.Parent != parent || listed[i])
            continue;
        listed[i] = true;
        result += QByteArray::number(layer.ObjectNumber) + " 0 R ";
        const QByteArray children = LayerOrder(layer.Name, listed);
        if (!children.isEmpty()) {
            layer.OrderText = '[' + children + "] ";
            result += layer.OrderText;
        }
    }
    return result;
}

QByteArray clsPDFCreator::WriteLayers()
{
    m_layerProperties.clear();
    if (m_layers.empty() && m_conditionalLayers.empty())
        return QByteArray();

    QByteArray all, on, off, view, print;
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        LayerEntry &layer = m_layers[i];
        bool visible = layer.StartState;
        QByteArray text = "<</Type /OCG /Name " + TextString(layer.Name);
        // These two names override the state the caller asked for: one shows on screen and not in
        // print, the other the reverse.
        if (layer.Name == QLatin1String("SCREEN")) {
            text += "\r/Usage <</Print <</PrintState /OFF>> /View <</ViewState /ON>> >>";
            visible = true;
        } else if (layer.Name == QLatin1String("PRINTER")) {
            text += "\r/Usage <</Print <</PrintState /ON>> /View <</ViewState /OFF>> >>";
            visible = false;
        }
        layer.ObjectNumber = BeginObj(0);
        WriteLine(text + ">>");
        EndObj();
        const QByteArray reference = QByteArray::number(layer.ObjectNumber) + " 0 R ";
        all += reference;
        (visible ? on : off) += reference;
        if (layer.Name == QLatin1String("SCREEN"))
            view = reference;
        else if (layer.Name == QLatin1String("PRINTER"))
            print = reference;
        m_layerProperties += '/' + m_resourcePrefix + "LAY_" + QByteArray::number(i + 1) + ' ' + reference;
        RequireVersion(2);
    }

    std::vector<bool> listed(m_layers.size(), false);
    LayerOrder(QString(), listed);
    QByteArray order;
    // LayerOrder's result is not used for the top level, because ShowInList is applied here: a top
    // layer that is not listed takes its children out of the list with it.
    for (const LayerEntry &layer : m_layers)
        if (layer.Parent.isEmpty() && layer.ShowInList)
            order += QByteArray::number(layer.ObjectNumber) + " 0 R " + layer.OrderText;
    // Layers whose parents run in a loop never hang from the top: the first of each loop
    // is listed there, with what hangs from it.
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        if (listed[i])
            continue;
        std::vector<bool> seen(m_layers.size(), false);
        std::size_t at = i;
        bool loop = false;
        // Follows the parents upwards until one is missing or comes round again. If A and B name
        // each other as parent, A goes to the top with B beneath it.
        while (!seen[at]) {
            seen[at] = true;
            const QString &parent = m_layers[at].Parent;
            auto next = std::find_if(m_layers.begin(), m_layers.end(),
                                     [&](const LayerEntry &l) { return l.Name == parent; });
            if (parent.isEmpty() || next == m_layers.end())
                break;
            at = std::size_t(next - m_layers.begin());
            loop = seen[at];
        }
        if (!loop)
            continue;
        listed[i] = true;
        LayerEntry &layer = m_layers[i];
        const QByteArray children = LayerOrder(layer.Name, listed);
        layer.OrderText = children.isEmpty() ? QByteArray() : '[' + children + "] ";
        order += QByteArray::number(layer.ObjectNumber) + " 0 R " + layer.OrderText;
    }

    for (std::size_t i = 0; i < m_conditionalLayers.size(); ++i) {
        // One with no layers named still gets its object, as one naming only unknown layers
        // does: the content marked with it needs the name, and shows unconditionally.
        const ConditionalLayerEntry &conditional = m_conditionalLayers[i];
        QByteArray groups;
        for (const QString &part : conditional.Layers.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString name = part.trimmed();
            for (const LayerEntry &layer : m_layers)
                if (camadasMesmoNome(layer.Name, name)) {
                    groups += QByteArray::number(layer.ObjectNumber) + " 0 R ";
                    break;
                }
        }
        static const char *const policies[] = {"/P /AnyOn", "/P /AnyOff", "/P /AllOn", "/P /AllOff"};
        QByteArray text = "<</Type /OCMD\r/OCGs [" + groups + "]\r";
        if (conditional.Policy >= 0 && conditional.Policy <= 3)
            text += QByteArray(policies[conditional.Policy]) + '\r';
        const int number = BeginObj(0);
        WriteLine(text + ">>");
        EndObj();
        m_layerProperties += '/' + m_resourcePrefix + "GRLAY_" + QByteArray::number(i + 1) + ' '
                             + QByteArray::number(number) + " 0 R ";
        RequireVersion(2);
    }
    // Conditional layers alone have their names in m_layerProperties by now, but give the catalog
    // nothing.
    if (m_layers.empty())
        return QByteArray();

    QByteArray events;
    if (!print.isEmpty())
        events += "<</Event /Print /OCGs [" + print + view + "] /Category [/Print]>> ";
    if (!view.isEmpty())
        events += "<</Event /View /OCGs [" + print + view + "] /Category [/View]>> ";
    return "/OCProperties <</OCGs [" + all + "] /D <</AS [ " + events + "]\n/ON [" + on + "] \n/OFF [" + off
           + "] \n/Order [" + TextString(m_docTitle) + ' ' + order + "]>>  >>";
}
