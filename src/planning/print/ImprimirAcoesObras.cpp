/*
 * Prints the plan of site tasks and the plan of critical purchases from the database. Each print
 * function sets up a Motor, which begins the document and holds the column edges, then gathers its
 * rows into a list and has Motor::paginas draw them page by page through a drawing callback. The
 * columns must be defined before the task rows are gathered, because descriptions are wrapped to
 * their column's width on the surface itself. Row 0 of a list is never drawn. When nothing is
 * found the functions answer false and present no document.
 */
#include "planning/print/ImprimirAcoesObras.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MesTexto.h"
#include "common/RegraCodigoObra.h"
#include "planning/sitetasks/ListaTarefas.h"
#include "platform/db/RowReader.h"
#include "printing/QuebraTexto.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>

namespace ImprimirAcoesObras {

namespace {

const QString kLetra = QStringLiteral("Arial Narrow");
constexpr long kPreto = 0;
constexpr long kVermelho = 255;
constexpr long kCinzento = 224 + 256 * 224 + 65536 * 224;
// A done task, and a purchase no longer critical, print in this style.
constexpr long kEstiloConcluido = 40;
constexpr long kEstiloTitulo = 4;
constexpr int kTextoPagina = 4016;

enum class Tipo { Vazia, Obra, Regra, Texto };

// One printed row. A task and a purchase can share it without belonging together, so each has its
// own done flag. dataLimite keeps the whole date, as limite holds day and month alone.
struct Linha
{
    Tipo tipo = Tipo::Vazia;
    QString data;   // column 1: the task's or purchase's date
    QString texto;  // column 2: a line of the description, the site heading, the purchase
    QString limite; // column 3: the deadline, or the purchase's process mark
    QString lado;   // column 4: a critical purchase beside the tasks, or the purchase's notes
    bool concluida = false;
    bool compraConcluida = false;
    std::optional<QDate> dataLimite;
};

// The rows grow as they are written: a row further down than the table holds adds empty rows.
Linha &linha(std::vector<Linha> &linhas, std::size_t i)
{
    // Growing the vector can move its rows, so a reference from an earlier call must not be used
    // after asking for a row further down; the callers finish a heading before they ask for the
    // rule under it.
    if (linhas.size() <= i)
        linhas.resize(i + 1);
    return linhas[i];
}

bool cabecalhoDeTexto(const QString &texto)
{
    QString t = texto;
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t.endsWith(QLatin1Char(':'));
}

QString semEspacosIniciais(const QString &t)
{
    qsizetype i = 0;
    while (i < t.size() && t.at(i) == QLatin1Char(' '))
        ++i;
    return t.mid(i);
}

// One document of the site tasks' plans: its columns, headers, frames and page loop.
class Motor
{
public:
    Motor(print::PrintSurface &doc, QWidget *dono, const QString &titulo, const QString &obra, const QDate &hoje)
        : m_doc(doc), m_titulo(titulo), m_obra(obra), m_hoje(hoje)
    {
        m_doc.DocBegin();
        m_doc.WindowOwner(dono);
        m_doc.WindowTitle(obra);
        m_doc.TextAlign(print::AlignLeft);
        m_doc.SetFont(kLetra, 90, EstiloLetraImpressao);
        m_doc.Page(1);
        u = m_doc.PageWidth() / 230.0;
    }

    // A 230th of the page's width. Columns and margins are given in it, so the layout scales with
    // the sheet.
    double u = 0;
    // Left edges by column number, with col[6] the right edge of the table; col[0] is unused.
    std::array<double, 7> col{};
    std::array<QString, 6> titulos; // of columns 2 to 5

    // Expects four widths, which fill col[3] to col[6]; a fifth would pass the array's end. With
    // {16, 105, 16, 70} the edges stand at 14, 30, 135, 151 and 221 units, and col[1] equals
    // col[2]. Each edge is rounded before the next width is added to it.
    void define(std::initializer_list<double> larguras)
    {
        // Column 1 stands 14 units in and opens no column of its own.
        col[1] = std::nearbyint(14 * u);
        int k = 2;
        double x = col[1];
        col[k] = x;
        for (double l : larguras) {
            x = std::nearbyint(col[k] + l * u);
            col[++k] = x;
        }
    }

    void regra(double x1, double x2, double y)
    {
        m_doc.MoveTo(x1, y);
        m_doc.LineTo(x2, y);
    }

    // Prints the page's head and answers the y of the upper rule of the column titles, from which
    // paginas places the first row and rodape starts the column rules.
    double cabecalho()
    {
        if (LogotipoVisivel) {
            long id = -1;
            m_doc.LoadImage(PastaControlo + QStringLiteral("carvelo.bmp"), id);
            if (id >= 0)
                m_doc.PlaceImage(id, col[1], 550, col[1] + 3600, 1850, 11);
        }
        m_doc.SetFont(kLetra, 90, EstiloLetraImpressao + print::StyleBold);
        const double s = std::nearbyint(0.8 * double(m_doc.TextHeight(QStringLiteral("Abc"))));
        m_doc.SetFont(kLetra, 100, EstiloLetraImpressao + print::StyleBold);
        m_doc.BackColor(kCinzento);
        m_doc.TextOut(col[1] + u, 7 * s, m_titulo);
        m_doc.BackColor(print::White);
        m_doc.SetFont(kLetra, 90, EstiloLetraImpressao + print::StyleBold);
        m_doc.TextOut(col[1] + u, 8.5 * s, Linguagens2::Traduz(7228) + QLatin1Char(' ') + m_obra);
        m_doc.TextOut(col[1] + u, 10 * s,
                      Linguagens2::Traduz(14161) + QLatin1Char(' ') + DiaMes(m_hoje) + QLatin1Char('/') + QString::number(m_hoje.year()));
        const double y = 15 * s;
        m_doc.SetPen(0, 0, kPreto);
        regra(col[1], col[6], y);
        double t = 0;
        for (int k = 2; k <= 5; ++k) {
            const QString &titulo = titulos[std::size_t(k)];
            t = std::nearbyint(0.8 * double(m_doc.TextHeight(titulo)));
            m_doc.TextOut((col[k] + col[k + 1]) / 2 - double(m_doc.TextWidth(titulo)) / 2, y + t, titulo);
        }
        regra(col[1], col[6], y + 3 * t);
        m_doc.SetFont(NomeFonteImpressao, 90, EstiloLetraImpressao);
        return y;
    }

    // Called once a page's rows are drawn, because the column rules need the y they reached.
    // Leaves the regular font set.
    void rodape(double topo, double fundo)
    {
        for (int k = 1; k <= 6; ++k) {
            m_doc.MoveTo(col[k], topo);
            m_doc.LineTo(col[k], fundo);
        }
        regra(col[1], col[6], fundo);
        m_doc.SetFont(NomeFonteImpressao, 90, EstiloLetraImpressao + print::StyleBold);
        const QString rotulo = Linguagens2::Traduz(kTextoPagina) + QString::number(m_pagina);
        const double t = std::nearbyint(0.8 * double(m_doc.TextHeight(rotulo)));
        m_doc.TextOut(col[6] - double(m_doc.TextWidth(rotulo)), fundo + 2 * t, rotulo);
        m_doc.SetFont(NomeFonteImpressao, 90, EstiloLetraImpressao);
    }

    // The rows page after page: a header on each, a frame and the page number at the foot. With
    // regraDupla the purchase plan's double rule stands before each site.
    template <typename Desenha>
    void paginas(const std::vector<Linha> &linhas, std::size_t n, double fimPagina, bool compras, Desenha desenha)
    {
        m_doc.SetFont(kLetra, 90, EstiloLetraImpressao);
        const double r = std::nearbyint(0.8 * double(m_doc.TextHeight(QStringLiteral("Abc"))));
        bool nova = true;
        double topo = 0;
        double y = 0;
        for (std::size_t i = 1; i <= n; ++i) {
            if (nova) {
                // The first row lands about 3.55 r below the titles' upper rule, and topo - 5 * r
                // leads back to that rule for rodape. With r = 200 and the rule at 3000, topo is
                // 4000 and y is 3710.
                topo = std::nearbyint(cabecalho() + 5 * r);
                y = std::nearbyint(topo - 1.45 * r);
                nova = false;
            }
            const Linha &l = linhas[i];
            // The rule before a site is drawn from the row above its heading, so a heading on row
            // 1 gets none, while one on row 2 does.
            const bool obraASeguir = i + 1 < linhas.size() && linhas[i + 1].tipo == Tipo::Obra;
            if (obraASeguir) {
                regra(col[1], col[6], y + 0.8 * r);
                if (compras)
                    regra(col[1], col[6], y + 0.85 * r);
            }
            // Between two tasks the rule stops at column 5, where the purchases run on
            // independently of the tasks; before a site, and in the purchase plan, it crosses the
            // whole table.
            if (l.tipo == Tipo::Regra)
                regra(col[1], compras || obraASeguir ? col[6] : col[5], y + 0.8 * r);
            else
                desenha(l, y);
            y += r;
            // No page is begun after the last row.
            if (y > m_doc.PageHeight() - fimPagina * r && i < n) {
                // y has moved on one row, so y - 0.2 * r is 0.8 * r below the last row drawn, the
                // same height as a Regra row's line: a page that ends on such a row shows one line
                // there.
                rodape(topo - 5 * r, y - 0.2 * r);
                m_doc.Page(m_doc.Page() + 1);
                ++m_pagina;
                nova = true;
            }
        }
        rodape(topo - 5 * r, y - 0.2 * r);
    }

    void termina(bool directo)
    {
        if (directo)
            m_doc.DoPrintDirect();
        else
            m_doc.DoPrintPreview();
    }

    print::PrintSurface &doc() { return m_doc; }

private:
    print::PrintSurface &m_doc;
    QString m_titulo;
    QString m_obra;
    QDate m_hoje;
    int m_pagina = 1;
};

// The task plan's rows: per site its heading, its tasks in columns 1 to 3 and its critical
// purchases in column 4, both lists from two rows under the heading.
std::vector<Linha> linhasAcoes(const db::Database &base, Motor &m, const QString &obra, bool mostraDataLimite,
                               const QDate &hoje, bool &nada)
{
    const bool todas = obra.compare(QLatin1String("todas"), Qt::CaseInsensitive) == 0;
    const ListaTarefas::Lista lista =
        ListaTarefas::Carrega(base, todas ? ListaTarefas::Seleccao::Todas() : ListaTarefas::Seleccao::Obras({obra}), hoje);
    std::vector<Linha> linhas(1);
    nada = true;
    // a is the next row for a task, b the next for a purchase of the same site; the two lists run
    // down side by side.
    std::size_t a = 1;
    std::size_t b = 0;
    QString anterior;
    bool primeira = true;
    const QDate seisDias = hoje.addDays(-6);
    const long largura = long(m.col[4] - m.col[3] - 3 * m.u);
    const QuebraTexto::Medida medida = [&m](const QString &t) { return m.doc().TextWidth(t); };
    // medida measures in the surface's current font, so this has to come before the first Divide.
    m.doc().SetFont(kLetra, 90, EstiloLetraImpressao);
    for (const ListaTarefas::Tarefa &t : lista.tarefas) {
        // Done tasks stay on the plan for a few days: with today the 20th, one finished on the
        // 15th is printed and one finished on the 14th is not. A done task without a date is left
        // out.
        if (t.concluido && !(t.conclusaoData && *t.conclusaoData > seisDias))
            continue;
        // A heading is written when the site changes from one task to the next, so the list has to
        // bring a site's tasks together.
        if (primeira || t.obra.compare(anterior, Qt::CaseInsensitive) != 0) {
            primeira = false;
            // The new site starts under the longer list. With a heading on row 1, two one-line
            // tasks leave a at 7 and three purchases leave b at 9, so the next heading goes on row
            // 9.
            a = std::max(a, b);
            Linha &cabecalho = linha(linhas, a);
            cabecalho.tipo = Tipo::Obra;
            cabecalho.texto = t.obra.toUpper() + QLatin1Char(':');
            linha(linhas, a + 1).tipo = Tipo::Regra;
            anterior = t.obra;
            a += 2;
            b = a;
            for (const CompraCritica &c : ComprasCriticas(base, t.obra)) {
                nada = false;
                if (!c.critica && !(c.conclusao && *c.conclusao > seisDias))
                    continue;
                Linha &l = linha(linhas, b);
                if (l.tipo == Tipo::Vazia)
                    l.tipo = Tipo::Texto;
                l.lado = QStringLiteral(" * (") + DiaMes(c.data) + QStringLiteral(") ") + semEspacosIniciais(c.compra);
                l.compraConcluida = !c.critica;
                b += 2;
            }
        }
        {
            Linha &l = linha(linhas, a);
            if (l.tipo == Tipo::Vazia)
                l.tipo = Tipo::Texto;
            l.data = DiaMes(t.data);
            l.concluida = t.concluido;
        }
        if (!t.descricao.trimmed().isEmpty())
            nada = false;
        // Words too wide are broken at the column; the last line of a paragraph is not widened.
        QString descricao = t.descricao;
        descricao.remove(QLatin1Char('\r'));
        const std::vector<QuebraTexto::Linha> partes = QuebraTexto::Divide(descricao, largura, medida);
        std::optional<std::size_t> ultima;
        for (std::size_t i = 0; i < partes.size(); ++i) {
            if (partes[i].paragrafo) {
                ++a;
                continue;
            }
            const bool fimParagrafo = i + 1 == partes.size() || partes[i + 1].paragrafo;
            Linha &l = linha(linhas, a);
            if (l.tipo == Tipo::Vazia)
                l.tipo = Tipo::Texto;
            l.texto = fimParagrafo ? partes[i].texto : QuebraTexto::Justifica(partes[i].texto, largura, medida);
            l.concluida = t.concluido;
            if (!partes[i].texto.trimmed().isEmpty())
                ultima = a;
            // After a paragraph's last line a stays put, and the next paragraph mark or the ++a
            // below moves it on by one. A description of two wrapped lines from row 3 fills rows 3
            // and 5, its rule goes on 6 and the next task starts on 7.
            if (!fimParagrafo)
                a += 2;
        }
        // The deadline beside the description's last line that holds text.
        if (mostraDataLimite && ultima) {
            linhas[*ultima].limite = DiaMes(t.datalimite);
            linhas[*ultima].dataLimite = t.datalimite;
        }
        ++a;
        linha(linhas, a).tipo = Tipo::Regra;
        ++a;
    }
    a = std::max(a, b);
    // Row a is made to exist so that row a - 1 can be reached, then cut off again. A rule on the
    // last row is taken away because the frame's bottom line closes the table there.
    linha(linhas, a);
    if (a > 2)
        linhas[a - 1].tipo = linhas[a - 1].tipo == Tipo::Regra ? Tipo::Vazia : linhas[a - 1].tipo;
    linhas.resize(a);
    return linhas;
}

// Here a and b trade places: b is the row of the next heading, a that of the next purchase. Sites
// come from the task list, each once, and one whose tasks are all done does not appear.
std::vector<Linha> linhasCompras(const db::Database &base, const QDate &hoje, bool &nada)
{
    const ListaTarefas::Lista lista = ListaTarefas::Carrega(base, ListaTarefas::Seleccao::Todas(), hoje);
    std::vector<Linha> linhas(1);
    nada = true;
    std::size_t a = 0;
    std::size_t b = 1;
    QSet<QString> listadas;
    for (const ListaTarefas::Tarefa &t : lista.tarefas) {
        if (t.concluido || listadas.contains(t.obra.toCaseFolded()))
            continue;
        listadas.insert(t.obra.toCaseFolded());
        // Leaves two empty rows after a site's last rule. The first heading falls on row 2, max(1,
        // 0 + 2), so that paginas can draw the double rule above it from the empty row 1. Two
        // critical purchases there take rows 4 and 6, a ends at 8, and the next heading goes on
        // row 10.
        b = std::max(b, a + 2);
        Linha &cabecalho = linha(linhas, b);
        cabecalho.tipo = Tipo::Obra;
        cabecalho.texto = t.obra.toUpper() + QLatin1Char(':');
        linha(linhas, b + 1).tipo = Tipo::Regra;
        b += 2;
        a = b;
        for (const CompraCritica &c : ComprasCriticas(base, t.obra)) {
            nada = false;
            if (!c.critica)
                continue;
            Linha &l = linha(linhas, a);
            l.tipo = Tipo::Texto;
            l.data = DiaMes(c.data);
            l.texto = semEspacosIniciais(c.compra);
            l.limite = c.consultas ? QStringLiteral("  P-C") : c.processo ? QStringLiteral("  P") : QString();
            l.lado = c.observacoes;
            linha(linhas, a + 1).tipo = Tipo::Regra;
            a += 2;
        }
    }
    // As in linhasAcoes, the last rule gives way to the frame: with a at 8, row 7 is emptied and
    // stays the last row.
    b = std::max(b, a);
    linha(linhas, b);
    if (b > 2)
        linhas[b - 1].tipo = linhas[b - 1].tipo == Tipo::Regra ? Tipo::Vazia : linhas[b - 1].tipo;
    linhas.resize(b);
    return linhas;
}

// A text cut to what its column shows, never running across the next rule.
QString cortado(Motor &m, QString texto, double largura)
{
    // Measures in the font set at the time, so the caller first sets the one it prints with.
    // Characters go one by one from the end.
    while (!texto.isEmpty() && double(m.doc().TextWidth(texto)) > largura)
        texto.chop(1);
    return texto;
}

} // namespace

QString DiaMes(const std::optional<QDate> &data)
{
    if (!data || !data->isValid())
        return {};
    // The month's name in the interface language, whatever the system's region.
    const QString mes = FuncoesPublicas::TextoMes(*data, Linguagens2::LocalIdioma().language());
    return data->toString(QStringLiteral("dd/")) + mes.section(QLatin1Char('/'), 0, 0);
}

std::vector<CompraCritica> ComprasCriticas(const db::Database &base, const QString &obra)
{
    std::vector<CompraCritica> compras;
    const QString tabela = base.findTable(QStringLiteral("registocomprascriticas"));
    if (tabela.isEmpty())
        return compras;
    // Kept in step with compras, one ID per purchase. Sorting positions instead of the purchases
    // themselves keeps the two lists matched.
    std::vector<qint64> ids;
    db::RowReader r(base,
                    QStringLiteral("SELECT ID, compracritica, datacompracritica, estadocritico, data_conclusao, processo, consultas, "
                                   "obscompracritica FROM registocomprascriticas WHERE %1")
                        .arg(RegraCodigoObra::Sql(QStringLiteral("obra"))),
                    {RegraCodigoObra::Parametro(obra)});
    while (r.next()) {
        CompraCritica c;
        ids.push_back(r.toLong(0));
        c.compra = r.isNull(1) ? QString() : r.toText(1);
        c.data = FuncoesPublicas::LeDataDia(r.toText(2).trimmed());
        c.critica = !r.isNull(3) && r.toBool(3);
        c.conclusao = FuncoesPublicas::LeDataDia(r.toText(4).trimmed());
        c.processo = !r.isNull(5) && r.toBool(5);
        c.consultas = !r.isNull(6) && r.toBool(6);
        c.observacoes = r.isNull(7) ? QString() : r.toText(7);
        compras.push_back(std::move(c));
    }
    std::vector<std::size_t> ordem(compras.size());
    for (std::size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = i;
    // Still critical first; then by date, the dates that cannot be read last.
    std::stable_sort(ordem.begin(), ordem.end(), [&](std::size_t x, std::size_t y) {
        const CompraCritica &p = compras[x];
        const CompraCritica &q = compras[y];
        if (p.critica != q.critica)
            return p.critica;
        if (p.data.has_value() != q.data.has_value())
            return p.data.has_value();
        // Both dates are present or both missing here, so testing one is enough; two missing dates
        // fall through to the ID, which settles ties.
        if (p.data && *p.data != *q.data)
            return *p.data < *q.data;
        return ids[x] < ids[y];
    });
    std::vector<CompraCritica> ordenadas;
    for (std::size_t i : ordem)
        ordenadas.push_back(compras[i]);
    return ordenadas;
}

// Motor begins the document before the rows are gathered, so when the answer is false it has been
// begun but not presented.
bool ImprimirPlanoAcoes(const db::Database &base, print::PrintSurface &documento, QWidget *dono, const QString &obra,
                        bool mostraDataLimite, bool directo, const QDate &hoje)
{
    Motor m(documento, dono, Linguagens2::Traduz(14158) + QString(25, QLatin1Char(' ')), obra, hoje);
    // Without deadlines column 4 shrinks to nothing and the description takes its 16 units, 105 +
    // 16 = 121, so the purchases' column stays where it was.
    if (mostraDataLimite)
        m.define({16, 105, 16, 70});
    else
        m.define({16, 121, 0, 70});
    m.titulos = {QString(), QString(), Linguagens2::Traduz(3020), Linguagens2::Traduz(8103),
                 mostraDataLimite ? Linguagens2::Traduz(14162) : QString(), Linguagens2::Traduz(8114)};
    bool nada = true;
    const std::vector<Linha> linhas = linhasAcoes(base, m, obra, mostraDataLimite, hoje, nada);
    if (nada)
        return false;
    print::PrintSurface &doc = m.doc();
    m.paginas(linhas, linhas.size() - 1, 7, false, [&](const Linha &l, double y) {
        doc.SetFont(NomeFonteImpressao, 90, l.concluida ? kEstiloConcluido : EstiloLetraImpressao);
        // A description line ending in a colon counts as a heading here too, and prints without
        // its date and deadline.
        const bool titulo = cabecalhoDeTexto(l.texto);
        const bool comTexto = !l.texto.trimmed().isEmpty();
        if (comTexto && !titulo)
            doc.TextOut(m.col[2] + m.u, y, l.data + QLatin1Char(' '));
        if (titulo)
            doc.SetFont(NomeFonteImpressao, 100, kEstiloTitulo);
        if (l.tipo == Tipo::Obra)
            doc.BackColor(kCinzento);
        doc.TextOut(m.col[3] + m.u, y, l.texto);
        // dataLimite is filled just when deadlines are asked for. A task due today is still
        // printed black; red starts the day after.
        if (comTexto && !titulo && l.dataLimite) {
            // Late against the stored deadline, not the day and month printed.
            doc.ForeColor(hoje > *l.dataLimite ? kVermelho : kPreto);
            doc.TextOut(m.col[4] + m.u, y, l.limite + QLatin1Char(' '));
            doc.ForeColor(kPreto);
        }
        // The purchase's style is set on its own, and the heading font and grey are undone before
        // its text.
        doc.SetFont(NomeFonteImpressao, 90, l.compraConcluida ? kEstiloConcluido : EstiloLetraImpressao);
        doc.BackColor(print::White);
        doc.TextOut(m.col[5] + m.u, y, l.lado);
        doc.TextAlign(print::AlignLeft);
    });
    m.termina(directo);
    return true;
}

bool ImprimirPlanoCompras(const db::Database &base, print::PrintSurface &documento, QWidget *dono, const QString &titulo,
                          bool directo, const QDate &hoje)
{
    Motor m(documento, dono, Linguagens2::Traduz(14159) + QString(25, QLatin1Char(' ')), titulo, hoje);
    m.define({16, 87, 14, 90});
    m.titulos = {QString(), QString(), Linguagens2::Traduz(3020), Linguagens2::Traduz(14163), QStringLiteral("  P-C"),
                 Linguagens2::Traduz(420)};
    bool nada = true;
    const std::vector<Linha> linhas = linhasCompras(base, hoje, nada);
    if (nada)
        return false;
    print::PrintSurface &doc = m.doc();
    m.paginas(linhas, linhas.size() - 1, 8, true, [&](const Linha &l, double y) {
        doc.SetFont(NomeFonteImpressao, 90, EstiloLetraImpressao);
        const bool cabecalho = cabecalhoDeTexto(l.texto);
        if (!l.texto.trimmed().isEmpty() && !cabecalho)
            doc.TextOut(m.col[2] + m.u, y, l.data + QLatin1Char(' '));
        if (cabecalho)
            doc.SetFont(NomeFonteImpressao, 100, kEstiloTitulo);
        if (l.tipo == Tipo::Obra)
            doc.BackColor(kCinzento);
        // Long texts stop at their column's rule.
        doc.TextOut(m.col[3] + m.u, y, cortado(m, l.texto, m.col[4] - m.col[3] - 2 * m.u));
        doc.TextOut(m.col[4] + m.u, y, l.limite);
        // Back from the heading font before cortado measures the notes.
        doc.SetFont(NomeFonteImpressao, 90, EstiloLetraImpressao);
        doc.BackColor(print::White);
        doc.TextOut(m.col[5] + m.u, y, cortado(m, l.lado, m.col[6] - m.col[5] - 2 * m.u));
        doc.TextAlign(print::AlignLeft);
    });
    m.termina(directo);
    return true;
}

} // namespace ImprimirAcoesObras
