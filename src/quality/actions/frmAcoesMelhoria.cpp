/*
 * Supplies the register with the columns, texts and widths of the improvement actions file, whose
 * stages are judged by the NaoConformidades rules. The base class calls these methods during its
 * load, and Carregado stores the row count once a read has succeeded. Bandas, Titulos,
 * PreencheLinha and Larguras share one numbering of 26 columns and have to be changed together.
 */
#include "quality/actions/frmAcoesMelhoria.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/Linguagens2.h"
#include "firm/Direitos.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"

frmAcoesMelhoria::frmAcoesMelhoria(QWidget *parent)
    : RegistoAcoes(QStringLiteral("frmAcoesMelhoria"), EsquemaQualidade::Ficheiro::AcoesMelhoria,
                   ModeloRegistoAcoes::Regras::NaoConformidades, 26, Linguagens2::Traduz(318), Linguagens2::Traduz(315), parent)
{
    setWindowTitle(Linguagens2::Traduz(7190));
}

// Sets the buttons by the right held at loading time. Form_Load switches them off afterwards if
// the file did not open, PodeAbrir is asked again at each opening, and deleting checks a further
// right.
void frmAcoesMelhoria::Inicia()
{
    const bool direito = PodeAbrir();
    Inserir->setEnabled(direito);
    Eliminar->setEnabled(direito);
}

bool frmAcoesMelhoria::PodeAbrir() const { return Direitos::TemAutorizacao(QStringLiteral("Acoes")); }

// Column 25, the sort key, has no band.
QStringList frmAcoesMelhoria::Bandas() const
{
    QStringList b;
    for (int c = 0; c <= 24; ++c)
        b << (c <= 6    ? Linguagens2::Traduz(9100)
              : c <= 11 ? Linguagens2::Traduz(9101)
              : c <= 19 ? Linguagens2::Traduz(9049)
                        : Linguagens2::Traduz(9102));
    return b << QString();
}

QStringList frmAcoesMelhoria::Titulos() const
{
    return {QString(), Linguagens2::Traduz(8154), Linguagens2::Traduz(3020), Linguagens2::Traduz(8487),
            Linguagens2::Traduz(9103), Linguagens2::Traduz(3021), Linguagens2::Traduz(9104),
            Linguagens2::Traduz(9105), Linguagens2::Traduz(9055), Linguagens2::Traduz(9106), Linguagens2::Traduz(9107),
            Linguagens2::Traduz(9056),
            Linguagens2::Traduz(9108), Linguagens2::Traduz(9109), Linguagens2::Traduz(448), Linguagens2::Traduz(9110),
            Linguagens2::Traduz(9055),
            Linguagens2::Traduz(9111), Linguagens2::Traduz(3020), Linguagens2::Traduz(9056), Linguagens2::Traduz(3020),
            Linguagens2::Traduz(8105), Linguagens2::Traduz(9061), Linguagens2::Traduz(9112), Linguagens2::Traduz(9056),
            QString()};
}

void frmAcoesMelhoria::PreencheLinha(int r, const ModeloRegistoAcoes::Linha &l)
{
    const DadosAcoes::Acao &a = l.acao;
    // The deadline has its own column 8, but that one is hidden, so it is added on a second line
    // under the correction. Without a deadline the description stands alone.
    const QString correcao = a.acPrazo.isEmpty() ? a.acDescricao : a.acDescricao + QStringLiteral("\r\n") + Linguagens2::Traduz(9113) + a.acPrazo;
    const int codigo = ModeloRegistoAcoes::Codigo(l.estado, m_regras);
    // A code of 0 is written as a plain "0", so those rows share one key. Other codes carry the
    // position: code 2 at position 5 gives 2.0007.
    const QString textos[] = {QString(), QString::number(a.id), TextoData(a.idData, false), a.idProcesso, a.idArea, a.idDescricao,
                              a.idResponsavel, correcao, a.acPrazo, TextoData(a.acData, true), a.acResponsavel, a.acEmail,
                              a.amCausas, a.amMelhoria, a.amObjetivo, a.amTipo, a.amPrazo, a.amResponsavel,
                              TextoData(a.amData, true), a.amEmail, TextoData(a.veData, true), a.veResponsavel, a.veModo,
                              a.veEficaz, a.veEmail, codigo == 0 ? QStringLiteral("0") : Chave(codigo, l.posicao)};
    for (int c = 0; c < 26; ++c)
        MSFG->setTextMatrix(r, c, textos[c]);
}

// Works on rows already filled and coloured, so the order in CarregaFlexGrid matters.
// PintaCabecalho changes the background alone: text colour and strike-through still show the
// progress in columns 12 to 19.
void frmAcoesMelhoria::FormataCabecalho()
{
    MSFG->model().changeStyles(0, 1, 1, 25, [](ui::FlexCellStyle &s) { s.bold = 1; });
    PintaCabecalho(1, 6, RGB(245, 245, 245));
    PintaCabecalho(7, 11, RGB(240, 240, 220));
    // The improvement columns keep their colour on every row, over the progress colours.
    PintaCabecalho(12, 19, RGB(240, 240, 140), true);
    PintaCabecalho(20, 24, RGB(160, 160, 160));
}

// Shares of the grid width, 0.99 in all. Columns 20 to 24 get none, so the whole last band is
// hidden, though its cells are filled.
std::vector<double> frmAcoesMelhoria::Larguras() const
{
    std::vector<double> w(26, 0.0);
    w[2] = 0.05;
    w[4] = 0.07;
    w[5] = 0.18;
    w[6] = 0.06;
    w[7] = 0.12;
    w[9] = 0.06;
    w[10] = 0.07;
    w[12] = 0.19;
    w[13] = 0.19;
    return w;
}

// Keeps the number of actions read, which is not taken from the rows shown. An empty file stores
// 0, while a failed read leaves the earlier number in place.
void frmAcoesMelhoria::Carregado(int lidas)
{
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ultimonumeroacoesmelhoria"),
                          QString::number(lidas));
}
