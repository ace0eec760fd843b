#include "budget/analysis/frmPlaneamento.h"

#include "common/grid/BarrasGrelha.h"
#include "common/Globais.h"
#include "platform/db/RowReader.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QToolButton>

frmPlaneamento::frmPlaneamento(QWidget *parent)
    : frmResumo(QStringLiteral("frmPlaneamento"), parent)
{
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAutoRaise(true);
    Image1->setText(QStringLiteral("\u2261"));
    connect(Image1, &QToolButton::clicked, this, [this] { Image1_Click(); });
    m_barras = new BarrasGrelha(*MSFG, ColCapitulo, [this](int linha, int) -> std::optional<double> {
        const int capitulo = CapituloDaLinha(linha);
        if (capitulo < 0)
            return std::nullopt;
        return resumo().Capitulos()[std::size_t(capitulo)].total;
    });
}

frmPlaneamento::~frmPlaneamento() = default;

int frmPlaneamento::NPic() const
{
    return m_barras->NPic();
}

int frmPlaneamento::AlinhamentoColunas() const
{
    return ui::FlexGrid::flexAlignLeftTop;
}

void frmPlaneamento::LeExtra()
{
    m_grupos.clear();
    m_gruposArtigo.clear();
    {
        db::RowReader rs(DbOrcamento, QStringLiteral("SELECT ID, Nome FROM Grupos ORDER BY ID"));
        while (rs.next())
            m_grupos.emplace_back(rs.toLong(0), rs.toText(1));
    }
    // An article's groups: those of its own activities (not of the activities nested in them)
    // and of its own resources; two queries for the whole budget.
    const QString consultas[] = {
        QStringLiteral("SELECT DISTINCT T0.Artigo, T1.Grupo FROM ArtgActividades T0 INNER JOIN Actividades T1 ON T0.Actividade = T1.ID"),
        QStringLiteral("SELECT DISTINCT T0.Artigo, T1.Grupo FROM ArtgRecursos T0 INNER JOIN Recursos T1 ON T0.Recurso = T1.ID")};
    for (const QString &sql : consultas) {
        db::RowReader rs(DbOrcamento, sql);
        while (rs.next())
            if (!rs.isNull(1))
                m_gruposArtigo[rs.toLong(0)].insert(rs.toLong(1));
    }
}

std::map<std::size_t, QStringList>
frmPlaneamento::GruposAntesDosCapitulos(const std::vector<std::pair<bool, qint64>> &linhas,
                                        const std::map<qint64, std::set<qint64>> &gruposLinha,
                                        const std::vector<std::pair<qint64, QString>> &grupos)
{
    std::map<std::size_t, QStringList> resultado;
    std::set<qint64> marcados;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (linhas[i].first) {
            if (i > 0) {
                QStringList nomes;
                for (const auto &[id, nome] : grupos)
                    if (marcados.count(id))
                        nomes << nome;
                if (!nomes.isEmpty())
                    resultado[i] = nomes;
            }
            marcados.clear();
        }
        const auto usados = gruposLinha.find(linhas[i].second);
        if (usados == gruposLinha.end())
            continue;
        // Group 1 is the groupless group; "n/a" marks a group not to be listed. A group the
        // table does not hold has no name to list.
        for (qint64 g : usados->second) {
            if (g <= 1)
                continue;
            for (const auto &[id, nome] : grupos)
                if (id == g && nome != QLatin1String("n/a"))
                    marcados.insert(g);
        }
    }
    return resultado;
}

void frmPlaneamento::PreencheGrelha()
{
    EsqueceRealce();
    MSFG->setRows(1);
    m_capitulos.clear();
    const ResumoCapitulos &r = resumo();
    std::vector<std::pair<bool, qint64>> linhas;
    linhas.reserve(r.Linhas().size());
    for (const ResumoCapitulos::Linha &l : r.Linhas())
        linhas.emplace_back(l.bold, l.id);
    const auto gruposAntes = GruposAntesDosCapitulos(linhas, m_gruposArtigo, m_grupos);
    const QString recuo = QString(33, QLatin1Char(' ')) + QStringLiteral("- ");
    std::size_t proximo = 0; // the next heading, in r.Capitulos()
    for (std::size_t i = 0; i < r.Linhas().size(); ++i) {
        if (!r.Linhas()[i].bold)
            continue;
        if (const auto g = gruposAntes.find(i); g != gruposAntes.end()) {
            for (const QString &nome : g->second) {
                const int linha = MSFG->Rows();
                MSFG->setRows(linha + 1);
                MSFG->setTextMatrix(linha, ColDescricao, recuo + nome);
                m_capitulos.push_back(-1);
            }
        }
        const int linha = MSFG->Rows();
        MSFG->setRows(linha + 1);
        PreencheCapitulo(linha, r.Capitulos()[proximo]);
        m_capitulos.push_back(int(proximo));
        ++proximo;
    }
    MostraTotal();
}

int frmPlaneamento::CapituloDaLinha(int linha) const
{
    if (linha < 1 || linha > int(m_capitulos.size()))
        return -1;
    return m_capitulos[std::size_t(linha - 1)];
}

void frmPlaneamento::Actualizar()
{
    frmResumo::Actualizar();
    m_maximo = m_barras->DesenhaBarras(ColTotal, false);
}

void frmPlaneamento::Image1_Click()
{
    m_maximo = m_barras->DesenhaBarras(ColTotal, true);
}

void frmPlaneamento::MouseWheel(int keys, int rotation, int x, int y)
{
    frmResumo::MouseWheel(keys, rotation, x, y);
    m_barras->PosicionaBarras(ColTotal);
}

void frmPlaneamento::Form_Resize()
{
    // Placed first, so that the summary's strip lays it out beside its own controls.
    namespace tw = ui::twips;
    const int altura = tw::scaleHeight(*this);
    tw::move(*Image1, 30, altura - 880 + 300, 300, 300);
    frmResumo::Form_Resize();
    tw::setWidth(*Label, MSFG->ColWidth(ColDescricao));
    m_barras->PosicionaBarras(ColTotal);
}
