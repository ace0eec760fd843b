/*
 * Loads goals per area, column and year into a GoalStore, then uses them to shade grid cells and
 * to fill the rows that list an area's goals. A cell's text is read as a number, its month picks
 * the goal's year, and Gradua turns the distance between minimum and goal into a tone. Area names
 * pass through one normalised key in the store and in the registry of areas, which is shared by
 * the whole program.
 */
#include "firm/Metas.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "common/MesTexto.h"
#include "firm/BasesFirma.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>

#include <cmath>
#include <exception>

namespace Metas {

namespace {

QString metasChave(const QString &area)
{
    // Both storing and looking up use this key, so " Obras" and "obras" are the same area.
    return area.trimmed().toLower();
}

std::optional<double> metasNumero(const db::Value &v)
{
    // Null and blank text both mean no number, which keeps an unset goal distinct from a goal of
    // 0.
    if (v.isNull() || (v.type() == db::Value::Type::Text && v.toText().trimmed().isEmpty()))
        return std::nullopt;
    return v.toDouble();
}

std::optional<QString> metasTexto(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toText();
}

// The shade of a cell against a goal of the month's year, prorated for a year's total.
std::optional<int> metasTom(const QString &texto, const Meta *meta, bool total, int mes)
{
    // The dereferences below rely on usada() having vouched for both the goal and the minimum.
    if (!meta || !meta->usada())
        return std::nullopt;
    const std::optional<double> valor = FuncoesPublicas::LeNumero(texto);
    if (!valor)
        return std::nullopt;
    double g = *meta->meta;
    double n = *meta->minimo;
    // A year's total is held against the share of the year reached: a goal of 120 counts as 30 in
    // March (120 * 3 / 12). Both limits shrink alike.
    if (total) {
        g = g * mes / 12.0;
        n = n * mes / 12.0;
    }
    return Gradua(*valor, g, n);
}

QHash<QString, Area> &metasAreas()
{
    static QHash<QString, Area> areas;
    return areas;
}

} // namespace

QString CaminhoMetas(const QString &pastaControlo)
{
    return BasesFirma::Base(pastaControlo, QStringLiteral("carvelo.metas"));
}

bool TotalDoAno(const QString &tipo)
{
    return tipo.trimmed().compare(QLatin1String("Total do Ano"), Qt::CaseInsensitive) == 0;
}

GoalStore GoalStore::Carrega(const QString &pastaControlo)
{
    db::Database ficheiro = db::Database::open(CaminhoMetas(pastaControlo), db::Database::Mode::ReadOnly);
    return Carrega(ficheiro);
}

GoalStore GoalStore::CarregaSeHouver(const QString &pastaControlo)
{
    // A firm without a goals database simply gets an empty store, with no warning; one that exists
    // but fails to read is logged and also gives an empty store. Carrega called directly lets the
    // exception through.
    if (!BasesFirma::Existe(CaminhoMetas(pastaControlo)))
        return {};
    try {
        return Carrega(pastaControlo);
    } catch (const std::exception &e) {
        qWarning() << "Metas: the goals file could not be read:" << e.what();
        return {};
    }
}

GoalStore GoalStore::Carrega(db::Database &ficheiro)
{
    GoalStore store;
    db::Recordset rs = ficheiro.openRecordset(QStringLiteral("SELECT * FROM metas"));
    for (; !rs.eof(); rs.moveNext()) {
        Meta m;
        m.id = rs.value(QStringLiteral("ID")).toLong();
        m.area = rs.value(QStringLiteral("area")).toText();
        m.coluna = int(rs.value(QStringLiteral("coluna")).toLong());
        m.ano = int(rs.value(QStringLiteral("ano")).toLong());
        m.meta = metasNumero(rs.value(QStringLiteral("meta")));
        m.minimo = metasNumero(rs.value(QStringLiteral("Minimo")));
        // Clamped while still 64 bits wide, so an absurd stored value cannot wrap when narrowed to
        // int.
        m.casasDecimais = int(std::clamp<qint64>(rs.value(QStringLiteral("casasdecimais")).toLong(), 0, MaximoCasasDecimais));
        m.ponderacao = int(rs.value(QStringLiteral("ponderacao")).toLong());
        m.perspetiva = metasTexto(rs.value(QStringLiteral("perspetivabsc")));
        m.tipo = metasTexto(rs.value(QStringLiteral("tipometa")));
        // A later row with the same area, column and year replaces the earlier one. The key is
        // built before m is moved from, since std::move alone moves nothing.
        store.m_metas.insert_or_assign(Chave{metasChave(m.area), m.coluna, m.ano}, std::move(m));
    }
    // The table of column types is optional; without it tipo() finds nothing and TonsMetas shades
    // no column.
    if (ficheiro.hasTable(QStringLiteral("tipometas"))) {
        db::Recordset tipos = ficheiro.openRecordset(QStringLiteral("SELECT area, coluna, tipometa FROM tipometas ORDER BY ID"));
        // Here emplace keeps the first row of a repeated area and column, by ID, the opposite of
        // the goals above.
        for (; !tipos.eof(); tipos.moveNext())
            store.m_tipos.emplace(std::pair{metasChave(tipos.value(0).toText()), int(tipos.value(1).toLong())},
                                  metasTexto(tipos.value(2)));
    }
    return store;
}

const Meta *GoalStore::meta(const QString &area, int coluna, int ano) const
{
    const auto it = m_metas.find(Chave{metasChave(area), coluna, ano});
    // The pointer leads into the store, so it must not outlive the store or the entry.
    return it == m_metas.end() ? nullptr : &it->second;
}

std::vector<const Meta *> GoalStore::daArea(const QString &area, int ano) const
{
    std::vector<const Meta *> lista;
    const QString chave = metasChave(area);
    // Keys sort by area first, so the scan starts at the area's lowest column and stops at the
    // next area. The goals therefore come out in column order.
    for (auto it = m_metas.lower_bound(Chave{chave, std::numeric_limits<int>::min(), 0});
         it != m_metas.end() && std::get<0>(it->first) == chave; ++it)
        if (it->second.ano == ano)
            lista.push_back(&it->second);
    return lista;
}

std::optional<QString> GoalStore::tipo(const QString &area, int coluna) const
{
    const auto it = m_tipos.find({metasChave(area), coluna});
    // A column with no row and a column whose type is null give the same empty answer.
    return it == m_tipos.end() ? std::nullopt : it->second;
}

std::optional<int> Gradua(double v, double g, double n)
{
    // Equal limits leave no scale, and the division below would be by zero.
    if (g == n)
        return std::nullopt;
    // A goal above the minimum means higher is better; a goal below it means lower is better.
    // Values beyond the goal stop at 255, values beyond the minimum at 0.
    if (g > n ? v > g : v < g)
        return 255;
    if (g > n ? v < n : v > n)
        return 0;
    // With goal 100 and minimum 50, 60 gives 10 * 255 / 50 = 51. With goal 10 and minimum 20, 12
    // gives -8 * 255 / -10 = 204, as both signs cancel.
    return int(std::nearbyint((v - n) * 255.0 / (g - n)));
}

std::array<QStringList, 6> LinhasMetas(const QString &area, const GoalStore &metas, int ano, int colunas)
{
    std::array<QStringList, 6> linhas;
    for (QStringList &l : linhas)
        for (int c = 0; c < colunas; ++c)
            l << QString();
    if (colunas < 2)
        return linhas;
    // The caption shares column 1 with the goals, so a goal for that column overwrites it in the
    // loop below.
    linhas[0][1] = Linguagens2::Traduz(8245).arg(ano);
    for (const Meta *m : metas.daArea(area, ano)) {
        // A goal of -1 is left out just like a missing one, as are columns outside the grid.
        if (m->coluna < 0 || m->coluna >= colunas || !m->meta || *m->meta == -1)
            continue;
        const int c = m->coluna;
        linhas[0][c] = FuncoesPublicas::FormataNumero(*m->meta, m->casasDecimais);
        linhas[1][c] = m->minimo ? FuncoesPublicas::FormataNumero(*m->minimo, m->casasDecimais) : QString();
        linhas[2][c] = QString::number(m->casasDecimais);
        linhas[3][c] = QString::number(m->ponderacao);
        linhas[4][c] = m->tipo.value_or(QString());
        linhas[5][c] = m->perspetiva.value_or(QString());
    }
    return linhas;
}

std::vector<TonsGrelha::Tom> TonsMetas(const TonsGrelha::Textos &grelha, const QString &area, const GoalStore &metas)
{
    std::vector<TonsGrelha::Tom> tons;
    if (grelha.colunas < 2)
        return tons;
    // Each row's month once, not once per column.
    std::vector<std::optional<QDate>> meses;
    for (int r = PrimeiraLinhaMes; r < grelha.linhas; ++r)
        meses.push_back(FuncoesPublicas::LeMes(grelha.texto(r, 1)));
    for (int c = 0; c < grelha.colunas; ++c) {
        const std::optional<QString> tipo = metas.tipo(area, c);
        if (!tipo || tipo->trimmed().isEmpty())
            continue;
        // Row 5 of the grid holds each column's type text, so a grid of five rows or fewer has no
        // year totals.
        const bool total = grelha.linhas > 5 && TotalDoAno(grelha.texto(5, c));
        for (int r = PrimeiraLinhaMes; r < grelha.linhas; ++r) {
            const std::optional<QDate> &mes = meses[std::size_t(r - PrimeiraLinhaMes)];
            const Meta *meta = mes ? metas.meta(area, c, mes->year()) : nullptr;
            // A tone is added even when it is empty, so each month row of a typed column has an
            // entry. The month 12 is only a filler, because without a month there is no goal
            // either.
            tons.push_back({r, c, metasTom(grelha.texto(r, c), meta, total, mes ? mes->month() : 12)});
        }
    }
    return tons;
}

// Works on a grid turned on its side: months stand in row 0 and the type text in column 6.
// colunaGrelha is the place in the grid, while coluna is the column the goal is stored under.
std::optional<TonsGrelha::Tom> TomMetaColuna(const TonsGrelha::Textos &grelha, const QString &area, const GoalStore &metas,
                                             int linha, int colunaGrelha, int coluna)
{
    if (linha < 0 || linha >= grelha.linhas || colunaGrelha < 0 || colunaGrelha >= grelha.colunas)
        return std::nullopt;
    const std::optional<QDate> mes = FuncoesPublicas::LeMes(grelha.texto(0, colunaGrelha));
    const Meta *meta = mes ? metas.meta(area, coluna, mes->year()) : nullptr;
    const bool total = grelha.colunas > 6 && TotalDoAno(grelha.texto(linha, 6));
    return TonsGrelha::Tom{linha, colunaGrelha, metasTom(grelha.texto(linha, colunaGrelha), meta, total, mes ? mes->month() : 12)};
}

std::array<std::optional<double>, 6> CarregaMetasOkr(db::Database &controlo)
{
    std::array<std::optional<double>, 6> okr;
    db::Recordset rs = controlo.openRecordset(QStringLiteral("SELECT valor FROM okrmetas ORDER BY ID"));
    // Values are placed by ID order, not by the ID itself; rows past the sixth are ignored, and
    // missing rows leave their places empty.
    for (std::size_t k = 0; k < okr.size() && !rs.eof(); ++k, rs.moveNext())
        okr[k] = metasNumero(rs.value(0));
    return okr;
}

void RegistaArea(const QString &chave, Area area)
{
    // Registering an area again replaces its former entry.
    metasAreas().insert(metasChave(chave), std::move(area));
}

void EsqueceAreas()
{
    metasAreas().clear();
}

const Area *AreaRegistada(const QString &chave)
{
    const auto it = metasAreas().constFind(metasChave(chave));
    // The pointer leads into the shared registry, so use it before RegistaArea or EsqueceAreas
    // runs again.
    return it == metasAreas().constEnd() ? nullptr : &it.value();
}

QString TituloColuna(const QString &area, int coluna)
{
    const Area *a = AreaRegistada(area);
    // An area may be registered without a title function; it then yields an empty title, as does a
    // column out of range.
    if (!a || !a->titulos)
        return {};
    const QStringList titulos = a->titulos();
    return coluna >= 0 && coluna < titulos.size() ? titulos.at(coluna) : QString();
}

} // namespace Metas
