/*
 * Serves two document lists with the parts they have in common: a check dialog run as a question,
 * the opening of scanned files, the selection sum, window sizes and column widths. The helpers are
 * free functions without state of their own; sizes go through the settings store, and messages and
 * sums go out through the message box and the main window. ListaConferencia adds the event side:
 * its first show runs Form_Load, and its grid handlers extend or replace those of ListaObra.
 */
#include "costcontrol/sheet/ConferenciaJanelas.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "costcontrol/data/ConferenciaFaturas.h"
#include "costcontrol/sheet/frmControle4.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ConferenciaJanelas {

namespace {

constexpr int kPdfNaoAberto = 6176;
constexpr int kPapel = 6177;

const QString Aplicacao = QStringLiteral("VidAdud");
const QString Seccao = QStringLiteral("Settings");

} // namespace

std::optional<Resposta> Pergunta(bool jaConferida, const QString &observacao)
{
    // The dialog is made by name, so the cast gives null when the name yields nothing or another
    // type; the caller then gets the same empty answer as for a cancel.
    auto *dialogo = qobject_cast<frmControle4 *>(WindowRegistry::create(QStringLiteral("frmControle4")));
    if (!dialogo)
        return std::nullopt;
    dialogo->FaturaJaConferida = jaConferida;
    dialogo->ObservacaoConferencia = observacao;
    // The answer is taken as it is given: a dialog closed is gone once events run.
    std::optional<Resposta> r;
    // A non-zero estado counts as checked and the number itself is kept: 2 gives conferida true
    // and estado 2. Without an answer r stays empty.
    QObject::connect(dialogo, &frmControle4::Respondida, dialogo, [&r](int estado, const QString &obs) {
        r = Resposta{estado != 0, obs, estado};
    });
    // Closing may destroy the dialog while it runs; the guarded pointer is then null and
    // deleteLater is not called on a dead object.
    const QPointer<frmControle4> guarda(dialogo);
    ui::dialogHost().runModal(*dialogo);
    if (guarda)
        guarda->deleteLater();
    return r;
}

void AbrePdf(const QString &pastaControlo, qint64 numero)
{
    const QString pasta = ConferenciaFaturas::PastaDigitalizadas(pastaControlo);
    const QString ficheiro = ConferenciaFaturas::FicheiroPdf(pasta, numero);
    // An empty ficheiro means no PDF for the number. The same test picks the path in the message,
    // so the user reads the one that was really tried.
    const bool aberto = ficheiro.isEmpty() ? shell::openFolder(pasta) : shell::openDocument(ficheiro);
    if (!aberto)
        MsgBoxCentrada::MostraMensagem(
            Linguagens2::Traduz(kPdfNaoAberto).arg(QDir::toNativeSeparators(ficheiro.isEmpty() ? pasta : ficheiro)), MsgBoxCentrada::Aviso);
}

void MostraSoma(const ui::FlexGrid &grelha)
{
    const int c = grelha.Col();
    if (grelha.Row() == grelha.RowSel() || c != grelha.ColSel()) {
        JanelaPrincipal::MostraSoma(QString(), false);
        return;
    }
    double soma = 0;
    // The selection may run upwards, so its ends are put in order first: Row 7 with RowSel 4 adds
    // rows 4 to 7. Heading rows are left out and a text that is no number counts as 0.
    for (int r = std::min(grelha.Row(), grelha.RowSel()); r <= std::max(grelha.Row(), grelha.RowSel()); ++r)
        if (r >= grelha.FixedRows())
            soma += FuncoesPublicas::LeNumero(grelha.TextMatrix(r, c)).value_or(0);
    JanelaPrincipal::MostraSoma(Linguagens2::Traduz(353) + QStringLiteral("= ") + FuncoesPublicas::FormataNumero(soma, 2), true);
}

void RestauraTamanho(QWidget &janela, const QString &chave, int larguraPadrao, int alturaPadrao)
{
    int largura = int(settings::GetSettingNumber(Aplicacao, Seccao, chave + QLatin1Char('W'), larguraPadrao));
    int altura = int(settings::GetSettingNumber(Aplicacao, Seccao, chave + QLatin1Char('H'), alturaPadrao));
    // One bad figure drops both, so a remembered width is not paired with a default height.
    if (largura <= 0 || altura <= 0) {
        largura = larguraPadrao;
        altura = alturaPadrao;
    }
    QSize tamanho(ui::twips::toPixelsX(largura), ui::twips::toPixelsY(altura));
    // The screen limit is applied before the minimum size, so on a very small screen the minimum
    // wins.
    if (const QScreen *ecra = QGuiApplication::primaryScreen())
        tamanho = tamanho.boundedTo(ecra->availableSize());
    janela.resize(tamanho.expandedTo(janela.minimumSizeHint()));
}

void GravaTamanho(const QWidget &janela, const QString &chave)
{
    // The suffixes and the unit must match what RestauraTamanho reads.
    settings::SaveSetting(Aplicacao, Seccao, chave + QLatin1Char('H'), QString::number(ui::twips::height(janela)));
    settings::SaveSetting(Aplicacao, Seccao, chave + QLatin1Char('W'), QString::number(ui::twips::width(janela)));
}

int LarguraCabecalho(const ui::FlexGrid &grelha, const QString &cabecalho)
{
    return ui::twips::fromPixelsX(grelha.fontMetrics().horizontalAdvance(cabecalho) + 12);
}

QString MensagemPapel()
{
    return Linguagens2::Traduz(kPapel);
}

void LargurasColunas(ui::FlexGrid &grelha, int colunas, std::span<const Cabecalho> cabecalhos)
{
    // The state found is put back at the end, so a caller that had already stopped drawing keeps
    // it stopped.
    const bool redraw = grelha.Redraw();
    grelha.setRedraw(false);
    // The shares apply to the width less 320 twips: a grid of 10320 gives 10000, and a share of
    // 0.25 gives 2500 unless the heading needs more.
    const int w = ui::twips::width(grelha) - 320;
    for (int c = 0; c < colunas; ++c)
        grelha.setColWidth(c, 0);
    // A share of 0 skips the heading minimum, which would otherwise bring the hidden column back.
    for (const Cabecalho &c : cabecalhos)
        grelha.setColWidth(c.coluna, c.largura > 0 ? std::max(int(std::nearbyint(w * c.largura)), LarguraCabecalho(grelha, Linguagens2::Traduz(c.texto))) : 0);
    grelha.setRedraw(redraw);
}

} // namespace ConferenciaJanelas

void ListaConferencia::Copiar()
{
    CopiaSeleccao();
}

void ListaConferencia::showEvent(QShowEvent *evento)
{
    ListaObra::showEvent(evento);
    if (m_carregada)
        return;
    // Set before loading, so that a show event arriving during Form_Load does not start a second
    // load.
    m_carregada = true;
    Form_Load();
}

void ListaConferencia::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // KeyCode is a reference: zeroing it leaves the caller no key to act on after the window has
    // been told to close.
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        Ok_Click();
        return;
    }
    ListaObra::MSFG_KeyDown(KeyCode, Shift);
}

void ListaConferencia::MSFG_KeyPress(int &KeyAscii)
{
    // The base handler is deliberately not called, so a typed character stops here.
    Q_UNUSED(KeyAscii);
}

void ListaConferencia::MSFG_SelChange()
{
    ListaObra::MSFG_SelChange();
    ConferenciaJanelas::MostraSoma(*MSFG);
}
