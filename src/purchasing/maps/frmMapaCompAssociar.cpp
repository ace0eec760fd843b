/*
 * Lets the user tick which budget lines belong to a comparison map and stores the result. The
 * first show event reads the lines into m_linhas and fills the grid from them, and the lines
 * already in the map are marked as the rows are built. Grid row r and entry r - 1 of m_linhas
 * describe the same line, with row 0 taken by the titles, and both loading and saving rely on that
 * offset. Ok_Click turns the marks into a list of flags parallel to m_linhas and passes both to
 * GravaSeleccao.
 */
#include "purchasing/maps/frmMapaCompAssociar.h"

#include "budget/engine/AvisoCiclos.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/maps/PreencheGrelhasMapa.h"
#include "purchasing/maps/RegistoMapasComparativos.h"

#include <QApplication>
#include <QDebug>
#include <QShowEvent>

namespace {

constexpr int kAssociarTitulo = 5848;
constexpr int kAssociarBloqueado = 506;
constexpr int kAssociarFalhou = 5547;
// The titles array takes its size from this count and Larguras returns a list of the same length,
// so a new column means changing all three.
constexpr int kAssociarColunas = 12;
constexpr int kAssociarColunaCor = 10;
// The grid's back colour while the list is filled: every article row's own colour.
const int kAssociarFundo = RGB(220, 230, 180);

// Text colour for a heading by its level, 1 to 5. Other levels give -1, the same value
// CarregaArtigos passes for rows that are not headings.
int associarCorNivel(int capitulo)
{
    switch (capitulo) {
    case 1: return RGB(128, 0, 0);
    case 2: return RGB(128, 128, 0);
    case 3: return RGB(0, 128, 0);
    case 4: return RGB(0, 128, 128);
    case 5: return RGB(128, 0, 128);
    default: return -1;
    }
}

} // namespace

frmMapaCompAssociar::frmMapaCompAssociar(QWidget *parent)
    : JanelaAssociacao(QStringLiteral("frmMapaCompAssociar"), kAssociarColunas, kAssociarColunaCor, kAssociarColunas - 1, parent)
{
    using Linguagens2::Traduz;
    MSFG->setBackColor(kAssociarFundo);
    MSFG->setColAlignment(2, 1);
    MSFG->setColAlignment(9, 1);
    const QString titulos[kAssociarColunas] = {QString(),       Traduz(3029),         Traduz(3021),
                                               Traduz(3009),    Traduz(3041),         Traduz(3011),
                                               Traduz(339),     QStringLiteral("Bold"), QStringLiteral("Capitulo"),
                                               Linguagens2::Traduz(8693), Linguagens2::Traduz(8694),
                                               QStringLiteral("ordem")};
    for (int c = 0; c < kAssociarColunas; ++c)
        MSFG->setTextMatrix(0, c, titulos[c]);
}

void frmMapaCompAssociar::showEvent(QShowEvent *evento)
{
    JanelaAssociacao::showEvent(evento);
    // The opener set the map before showing the window: the list is read now, once.
    if (!m_carregada) {
        // Set before the load starts, so a further show event, even one arriving while a message
        // box of the load is open, does not read the list again.
        m_carregada = true;
        setWindowTitle(Linguagens2::Traduz(kAssociarTitulo) + QStringLiteral(": (") + EsteMapa + QLatin1Char(')'));
        Posiciona();
        CarregaArtigos();
    }
}

std::vector<double> frmMapaCompAssociar::Larguras() const
{
    // Fractions by column, adding up to 1. The zeros keep columns 0, 7, 8, 10 and 11 out of sight:
    // they carry values for the code, such as the article id in 0 and the heading mark in 7.
    return {0, 0.07, 0.35, 0.05, 0.1, 0.1, 0.13, 0, 0, 0.2, 0, 0};
}

int frmMapaCompAssociar::CorEscolhida(int linha) const
{
    // Reads the hidden mark PreencheLinhaArtigo leaves in column 7. That text is a fixed word, not
    // a translated one, so the comparison holds in whatever language the window is shown.
    return MSFG->TextMatrix(linha, 7) == QLatin1String("True") ? CorSelecaoEscura() : CorSelecao();
}

void frmMapaCompAssociar::CarregaArtigos()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MSFG->setRedraw(false);
    PrimeiraLinhaAssociada = 0;
    AssociacaoMapa::ArtigosOrcamento artigos;
    try {
        artigos = AssociacaoMapa::CarregaArtigos(DbOrcamento, MapaComparativoID);
    } catch (const std::exception &erro) {
        qWarning() << "frmMapaCompAssociar: the articles could not be read:" << erro.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kAssociarFalhou) + QLatin1Char('\n') + Linguagens2::CausaTraduzida(erro), MsgBoxCentrada::Aviso);
    }
    // After a failed read artigos is still empty, so the grid ends up with no article rows. Only
    // linhas is moved out; ciclos is still needed at the end.
    m_linhas = std::move(artigos.linhas);
    PreparaLinhas(int(m_linhas.size()));
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        const AssociacaoMapa::LinhaArtigo &l = m_linhas[i];
        // The row's starting colours are given before it is filled, because filling may go on to
        // mark it as chosen.
        IniciaLinha(int(i) + 1, l.bold ? CorCapitulo : kAssociarFundo, l.bold, l.bold ? associarCorNivel(l.capitulo) : -1);
        PreencheLinhaArtigo(int(i) + 1, l);
    }
    AjustaAlturas();
    QApplication::restoreOverrideCursor();
    // Brings the first line of the map into view with three rows of context above it: row 9 is
    // selected and row 6 becomes the top one. Up to row 5 the list stays at its start.
    if (PrimeiraLinhaAssociada > 5) {
        MSFG->select(PrimeiraLinhaAssociada, 2, PrimeiraLinhaAssociada, 2);
        MSFG->setTopRow(PrimeiraLinhaAssociada - 3);
    }
    MSFG->setRedraw(true);
    if (!artigos.ciclos.empty())
        MsgBoxCentrada::MostraMensagem(TextoAvisoCiclos(artigos.ciclos), MsgBoxCentrada::Aviso);
}

void frmMapaCompAssociar::PreencheLinhaArtigo(int r, const AssociacaoMapa::LinhaArtigo &l)
{
    ui::FlexGridModel &m = MSFG->model();
    if (l.bold)
        m.changeStyles(r, 1, r, kAssociarColunas - 1, [](ui::FlexCellStyle &s) { s.bold = 1; });
    m.setText(r, 0, QString::number(l.id));
    // One » for each level goes before the code: level 2 with code "2.1" reads "»»2.1". A negative
    // level counts as 0 and adds none.
    m.setText(r, 1, QString(std::max(0, l.capitulo), QChar(0x00BB)) + l.art);
    m.setText(r, 2, l.descricao);
    m.setText(r, 3, l.unidade);
    if (l.quantidade)
        m.setText(r, 4, NumeroComoTexto(*l.quantidade));
    if (l.precoVenda != 0)
        m.setText(r, 5, FuncoesPublicas::FormataNumero(l.precoVenda, DecimaisMoeda));
    m.setText(r, 6, l.precoDirecto);
    // Written before Escolhe is called below, so CorEscolhida can already tell a heading from an
    // article on this row.
    m.setText(r, 7, l.bold ? QStringLiteral("True") : QStringLiteral("False"));
    m.setText(r, 9, l.mapas.join(QStringLiteral("\r\n")));
    m.setText(r, 11, QString::number(l.ordem));
    if (l.noMapa) {
        Escolhe(r, true);
        if (PrimeiraLinhaAssociada == 0)
            PrimeiraLinhaAssociada = r;
    }
}

void frmMapaCompAssociar::Ok_Click()
{
    // The lock is tested when the user accepts, before anything is collected. A locked budget
    // closes the window and the marks are dropped.
    if (OrcamentoBloqueado) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kAssociarBloqueado), MsgBoxCentrada::Aviso);
        close();
        return;
    }
    // Flag i belongs to m_linhas[i] and is taken from grid row i + 1. Unmarked lines are passed
    // too, so lines taken off the map can be told from those still on it.
    std::vector<bool> escolhidas(m_linhas.size(), false);
    for (std::size_t i = 0; i < m_linhas.size(); ++i)
        escolhidas[i] = Escolhida(int(i) + 1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        AssociacaoMapa::GravaSeleccao(DbOrcamento, MapaComparativoID, m_linhas, escolhidas);
    } catch (const std::exception &erro) {
        QApplication::restoreOverrideCursor();
        // Nothing was written: the window stays open with the choice as it was.
        MsgBoxCentrada::MostraMensagem(RegistoMapasComparativos::TextoFalhaEscrita(erro), MsgBoxCentrada::Aviso);
        return;
    }
    QApplication::restoreOverrideCursor();
    close();
}
