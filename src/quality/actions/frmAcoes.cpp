/*
 * Supplies the register with the columns, texts and widths of the action plan, in one window that
 * serves two plans. tipoacao decides between them: planoMelhoria() tests it, and the rows read,
 * the window title, one band and the widths follow from the answer. Inicia settles tipoacao before
 * the base class asks for any of these. Bandas, Titulos, PreencheLinha and Larguras describe the
 * same 27 columns by position, so a column added or moved in one has to change in all of them.
 */
#include "quality/actions/frmAcoes.h"

#include "common/Cores.h"
#include "common/Linguagens2.h"
#include "firm/Direitos.h"
#include "platform/ui/FlexGrid.h"

#include <QDebug>

frmAcoes::frmAcoes(QWidget *parent)
    : RegistoAcoes(QStringLiteral("frmAcoes"), EsquemaQualidade::Ficheiro::Acoes, ModeloRegistoAcoes::Regras::PlanoAcoes, 27,
                   Linguagens2::Traduz(9044), Linguagens2::Traduz(9045), parent)
{
    setWindowTitle(Linguagens2::Traduz(9046));
}

// An empty tipoacao must become "AC" here, because planoMelhoria() is true for any value other
// than "AC" and "AP" and would take the empty one for the improvement plan. The editor opened
// later receives the settled value as well.
void frmAcoes::Inicia()
{
    if (tipoacao.isEmpty())
        tipoacao = QStringLiteral("AC");
    setWindowTitle(planoMelhoria() ? Linguagens2::Traduz(7190) : Linguagens2::Traduz(7189));
}

DadosAcoes::Plano frmAcoes::Plano() const
{
    return planoMelhoria() ? DadosAcoes::Plano::Melhoria : DadosAcoes::Plano::CorretivasPreventivas;
}

// The band text is repeated for each column it covers, which is how the grid merges it and
// Form_Resize finds its extent. The last two columns, the sort key and the origin, have no band.
QStringList frmAcoes::Bandas() const
{
    QStringList b;
    for (int c = 0; c <= 24; ++c)
        b << (c <= 6    ? Linguagens2::Traduz(8645)
              : c <= 11 ? Linguagens2::Traduz(9048)
              : c <= 19 ? (planoMelhoria() ? Linguagens2::Traduz(9049) : Linguagens2::Traduz(9050))
                        : Linguagens2::Traduz(9051));
    return b << QString() << QString();
}

QStringList frmAcoes::Titulos() const
{
    return {QString(), Linguagens2::Traduz(8154), Linguagens2::Traduz(3020), Linguagens2::Traduz(8487),
            Linguagens2::Traduz(9054), Linguagens2::Traduz(3021), Linguagens2::Traduz(8105), Linguagens2::Traduz(3021),
            Linguagens2::Traduz(9055), Linguagens2::Traduz(3020), Linguagens2::Traduz(8105),
            Linguagens2::Traduz(9056), Linguagens2::Traduz(9057), Linguagens2::Traduz(9058), Linguagens2::Traduz(448),
            Linguagens2::Traduz(9059), Linguagens2::Traduz(9060), Linguagens2::Traduz(8105),
            Linguagens2::Traduz(3020), Linguagens2::Traduz(9056), Linguagens2::Traduz(3020), Linguagens2::Traduz(8105),
            Linguagens2::Traduz(9061), Linguagens2::Traduz(9062), Linguagens2::Traduz(9056), Linguagens2::Traduz(9063),
            QString()};
}

// Fills hidden columns too. Column 25 gets the sort key built from the state code and the load
// position.
void frmAcoes::PreencheLinha(int r, const ModeloRegistoAcoes::Linha &l)
{
    const DadosAcoes::Acao &a = l.acao;
    const QString textos[] = {QString(), QString::number(a.id), TextoData(a.idData, false), a.idProcesso, a.idArea, a.idDescricao,
                              a.idResponsavel, a.acDescricao, a.acPrazo, TextoData(a.acData, true), a.acResponsavel, a.acEmail,
                              a.amCausas, a.amMelhoria, a.amObjetivo, a.amTipo, a.amPrazo, a.amResponsavel,
                              TextoData(a.amData, true), a.amEmail, TextoData(a.veData, true), a.veResponsavel, a.veModo,
                              a.veEficaz, a.veEmail, Chave(ModeloRegistoAcoes::Codigo(l.estado, m_regras), l.posicao), a.origem};
    for (int c = 0; c < 27; ++c)
        MSFG->setTextMatrix(r, c, textos[c]);
}

void frmAcoes::FormataCabecalho()
{
    MSFG->model().changeStyles(0, 1, 1, 26, [](ui::FlexCellStyle &s) { s.bold = 1; });
    // The ranges are those of Bandas and have to move with them.
    PintaCabecalho(1, 6, RGB(245, 245, 245));
    PintaCabecalho(7, 11, RGB(170, 230, 230));
    PintaCabecalho(12, 19, RGB(200, 200, 200));
    PintaCabecalho(20, 24, RGB(160, 160, 160));
}

// Shares of the grid width, adding up to 1.00 in both plans; a column left at 0 is hidden. The
// improvement plan gives up columns 6, 9 and 15, and shows 17 and a wider 13 instead.
std::vector<double> frmAcoes::Larguras() const
{
    std::vector<double> w(27, 0.0);
    const bool am = planoMelhoria();
    w[2] = 0.06;
    w[3] = 0.10;
    w[4] = 0.10;
    w[5] = am ? 0.22 : 0.25;
    w[6] = am ? 0 : 0.10;
    w[9] = am ? 0 : 0.06;
    w[13] = am ? 0.30 : 0.18;
    w[15] = am ? 0 : 0.03;
    w[17] = am ? 0.10 : 0;
    w[18] = 0.06;
    w[20] = 0.06;
    return w;
}

bool frmAcoes::PodeAbrir() const
{
    // The menus ask for the right; a window left open is asked again at every use.
    return Direitos::TemAutorizacao(QStringLiteral("Acoes"));
}

// Runs inside the try of Form_Load, so an exception here leaves the register without loading or
// writing.
void frmAcoes::Abertura(DadosAcoes::Acoes &acoes)
{
    // A field added on opening is upkeep, told to the log rather than to the user.
    if (acoes.GaranteOrigem())
        qInfo() << "Actions file upkeep: the field origem was added to acoes";
}
