/*
 * Turns the stored months of the firm into grid rows, one column layout per view, and offers two
 * of those layouts to the goals registry. Column positions are the contract here: the title order
 * fixes the row width, while the row builder and the field lookup address the same positions by
 * literal index, so a column inserted or moved must change in all of them. For the registry,
 * control runs from the registered callbacks to a table builder, which loads the months, has them
 * turned into rows and copies each cell's number and text. Nothing is kept between calls.
 */
#include "indicators/data/IndicadoresFirma.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MesTexto.h"
#include "common/Relogio.h"
#include "firm/BasesFirma.h"
#include "firm/Metas.h"
#include "indicators/data/ListaEquipamentos.h"

#include <QFileInfo>

#include <stdexcept>

namespace IndicadoresFirma {

namespace {

// Also the base of the indirect-cost titles, which keep its first nine entries, so a change here
// reaches three views.
const int firmaOutros[] = {0,
                           3020,
                           8220,
                           8221,
                           8222,
                           8223,
                           8224,
                           8225,
                           8226,
                           8227,
                           8228};
const int firmaRH[] = {0,
                       3020,
                       8229,
                       0,
                       0,
                       0,
                       8230,
                       8231,
                       8232,
                       8205};

Celula firmaNumero(double valor, int casas)
{
    // The number is rounded to the same decimals as the text, so sums made from cells agree with
    // what is displayed.
    return {FuncoesPublicas::ArredondaMontante(valor, casas), FuncoesPublicas::FormataNumero(valor, casas)};
}

Celula firmaTexto(const db::Value &v)
{
    // The stored text is kept as it stands: one that does not parse still shows, but has no number
    // and stays out of the sums.
    const QString texto = v.isNull() ? QString() : v.toText();
    return {Numero(texto), texto};
}

} // namespace

QStringList Titulos(Vista vista)
{
    QStringList t;
    if (vista == Vista::RH)
        for (const int c : firmaRH)
            t << Linguagens2::Traduz(c);
    else
        for (const int c : firmaOutros)
            t << Linguagens2::Traduz(c);
    // Position 10 holds the year, which only the marketing rows fill, so this view ends at
    // position 9.
    if (vista == Vista::Outros)
        t.removeLast();
    // Nine shared titles plus three of its own make 12 columns: costs at 9, turnover at 10 and
    // their percentage at 11.
    if (vista == Vista::CustosIndiretos) {
        t = t.mid(0, 9);
        t << Linguagens2::Traduz(8233) << Linguagens2::Traduz(8234) << Linguagens2::Traduz(7293);
    }
    return t;
}

int Colunas(Vista vista)
{
    // Counted from the titles, so that rows and goal lines follow any change of the lists above.
    return int(Titulos(vista).size());
}

MesesFirma::Janela JanelaDe(Vista vista)
{
    switch (vista) {
    case Vista::Outros: return MesesFirma::Janela::Outros;
    case Vista::Marketing: return MesesFirma::Janela::Marketing;
    case Vista::RH: return MesesFirma::Janela::RH;
    case Vista::CustosIndiretos: return MesesFirma::Janela::CustosIndiretos;
    }
    return MesesFirma::Janela::Outros;
}

std::optional<double> Numero(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (const auto n = FuncoesPublicas::LeNumero(t))
        return n;
    bool ok = false;
    const double n = t.toDouble(&ok);
    return ok ? std::optional<double>(n) : std::nullopt;
}

QString TextoGuardado(double valor)
{
    // Fifteen significant digits drop binary noise: 0.1 + 0.2 becomes 0.3, not
    // 0.30000000000000004.
    QString t = QString::number(valor, 'g', 15);
    t.replace(QLatin1Char('.'), FuncoesPublicas::regionalSettings().decimalPoint());
    return t;
}

QString Campo(Vista vista, int coluna)
{
    if (vista == Vista::CustosIndiretos)
        return coluna == 9 ? QStringLiteral("CustosIndiretos") : coluna == 10 ? QStringLiteral("faturacaoanual") : QString();
    if (vista == Vista::RH) {
        if (coluna == 2)
            return QStringLiteral("ntrabalhadores");
        // The cell shows quality plus safety hours, but the field named for it is the safety one
        // alone.
        if (coluna == 6)
            return QStringLiteral("formacaoSEGURANCA");
        return {};
    }
    // Positions 6, 7, 9 and 10 are computed when the rows are built, so they fall to the default
    // and name no field.
    switch (coluna) {
    case 2: return QStringLiteral("obrasreclamacao");
    case 3: return QStringLiteral("reclamacoesabertas");
    case 4: return QStringLiteral("formacaoqualidade");
    case 5: return QStringLiteral("formacaoSEGURANCA");
    case 8: return QStringLiteral("marketing");
    default: return {};
    }
}

std::vector<Linha> Linhas(Vista vista, const std::vector<MesesFirma::Mes> &meses, const MesesEquipamentos::Meses &equipamentos)
{
    std::vector<Linha> linhas;
    const int colunas = Colunas(vista);
    int ano = 0;
    double somaAno = 0; // RH: the year's hours; marketing: the year's visits
    int mesesAno = 0;
    for (const MesesFirma::Mes &m : meses) {
        Linha l;
        l.mes = m;
        l.celulas.resize(std::size_t(colunas));
        l.celulas[0] = {std::nullopt, m.id ? QString::number(*m.id) : QString()};
        l.celulas[1] = {std::nullopt, FuncoesPublicas::TextoMes(m.mes)};
        l.negrito = m.mes.month() == 12;
        // The totals restart whenever the year differs from the previous row's, so months must
        // arrive grouped by year. Starting from year 0 makes the first row reset too.
        if (m.mes.year() != ano) {
            ano = m.mes.year();
            somaAno = 0;
            mesesAno = 0;
        }
        // Counts the rows met in this year, not calendar months: if the list starts in October,
        // December is the third.
        ++mesesAno;
        if (vista == Vista::CustosIndiretos) {
            const db::Value custos = m.campo(QStringLiteral("custosindiretos")), faturacao = m.campo(QStringLiteral("faturacaoanual"));
            if (!custos.isNull())
                l.celulas[9] = firmaNumero(custos.toDouble(), 2);
            if (!faturacao.isNull())
                l.celulas[10] = firmaNumero(faturacao.toDouble(), 2);
            // Both amounts are needed and a zero turnover is skipped, as it would divide by zero.
            // Costs of 6000 on a turnover of 80000 give 7.5; the cell's number stays 7.5 and only
            // its text gets the percent sign.
            if (!custos.isNull() && !faturacao.isNull() && faturacao.toDouble() != 0) {
                const Celula p = firmaNumero(custos.toDouble() * 100 / faturacao.toDouble(), 1);
                l.celulas[11] = {p.numero, p.texto + QStringLiteral(" %")};
            }
        } else if (vista == Vista::RH) {
            l.celulas[2] = firmaTexto(m.campo(QStringLiteral("ntrabalhadores")));
            l.celulas[9] = {double(ano), QString::number(ano)};
            const auto q = firmaTexto(m.campo(QStringLiteral("formacaoqualidade"))).numero;
            const auto s = firmaTexto(m.campo(QStringLiteral("formacaoseguranca"))).numero;
            // Hours count only when both kinds are numbers. With 10 and 6 hours and 8 workers, the
            // cells take 16 and 16 / 8 = 2; without a worker count, or with zero, the ratio stays
            // empty but the hours still enter the year's sum.
            if (q && s) {
                const double h = *q + *s;
                somaAno += h;
                l.celulas[6] = {h, TextoGuardado(h)};
                if (const auto n = l.celulas[2].numero; n && *n != 0)
                    l.celulas[7] = firmaNumero(h / *n, 2);
            }
            l.celulas[8] = firmaNumero(somaAno, 0);
        } else {
            l.celulas[4] = firmaTexto(m.campo(QStringLiteral("formacaoqualidade")));
            l.celulas[5] = firmaTexto(m.campo(QStringLiteral("formacaoseguranca")));
            if (const auto idade = MesesEquipamentos::Idade(equipamentos, m.mes))
                l.celulas[6] = firmaNumero(*idade, 1);
            if (const auto classe = MesesEquipamentos::Classe(equipamentos, m.mes))
                l.celulas[7] = firmaNumero(*classe, 1);
            l.celulas[8] = firmaTexto(m.campo(QStringLiteral("marketing")));
            if (vista == Vista::Marketing) {
                l.celulas[10] = {double(ano), QString::number(ano)};
                // A month without visits shows no average but counts as a month of the year.
                somaAno += l.celulas[8].numero.value_or(0);
                // Visits of 10, blank and 20 give 10, an empty cell, then 30 / 3 = 10.
                if (!l.celulas[8].texto.trimmed().isEmpty())
                    l.celulas[9] = firmaNumero(somaAno / mesesAno, 0);
            }
        }
        linhas.push_back(std::move(l));
    }
    return linhas;
}

namespace {

Metas::TabelaMensal firmaTabela(Vista vista, const QString &area, const Metas::GoalStore &metas)
{
    Metas::TabelaMensal t;
    t.titulos = Titulos(vista);
    t.metas = Metas::LinhasMetas(area, metas, Relogio::Hoje().year(), Colunas(vista));
    // Stops before loading when the file is absent; the exception's message is just its path.
    if (!BasesFirma::Existe(MesesFirma::Caminho(PastaControlo)))
        throw std::runtime_error(QStringLiteral("%1").arg(MesesFirma::Caminho(PastaControlo)).toStdString());
    const auto meses = MesesFirma::Carrega(PastaControlo, JanelaDe(vista), Relogio::Hoje());
    MesesEquipamentos::Meses equipamentos;
    // The human resources rows never use the equipment months, and a missing list leaves them
    // empty instead of failing the table.
    if (vista != Vista::RH && BasesFirma::Existe(ListaEquipamentos::Caminho(PastaControlo)))
        equipamentos = MesesEquipamentos::Carrega(PastaControlo);
    for (const Linha &l : Linhas(vista, meses, equipamentos)) {
        Metas::LinhaMes mes;
        mes.rotulo = l.celulas[1].texto;
        for (const Celula &c : l.celulas)
            mes.celulas.push_back({c.numero, c.texto});
        t.meses.push_back(std::move(mes));
    }
    return t;
}

} // namespace

void RegistaMetas()
{
    // The key says outros but the marketing layout is used, for titles and rows alike. The area
    // name is given twice, to register and to pick the goal lines, and both must match.
    Metas::RegistaArea(QStringLiteral("outros"), {[] { return Titulos(Vista::Marketing); }, [](const Metas::GoalStore &metas) {
                                                     return firmaTabela(Vista::Marketing, QStringLiteral("outros"), metas);
                                                 }});
    Metas::RegistaArea(QStringLiteral("rh"), {[] { return Titulos(Vista::RH); },
                                              [](const Metas::GoalStore &metas) { return firmaTabela(Vista::RH, QStringLiteral("rh"), metas); }});
}

} // namespace IndicadoresFirma
