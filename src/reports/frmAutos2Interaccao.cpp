#include "reports/frmAutos2.h"

#include "reports/GrelhaAutos.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/PopUp.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "reports/frmMostrarAutos2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>

#include <cmath>

namespace {

namespace tw = ui::twips;

// What the right-click menu offers that this window has no action for.
const QStringList &autosMenuOcultas()
{
    static const QStringList ocultas = {QStringLiteral("medicoes"), QStringLiteral("mnuia"), QStringLiteral("mnuir"),
                                        QStringLiteral("mnuatmo"), QStringLiteral("mnusub")};
    return ocultas;
}

} // namespace

void frmAutos2::msfg_keydown(int KeyCode, int Shift)
{
    MSFG_KeyDown(KeyCode, Shift);
}

void frmAutos2::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // The article code is edited bare: its level marks come back when it is shown again.
    const bool tecla = KeyCode == ui::vbKeyF2 || KeyCode == ui::vbKeySpace || (KeyCode >= 48 && KeyCode <= 111);
    if (MSFG->Col() == ColArt && tecla && !(Shift & (ui::vbCtrlMask | ui::vbAltMask))) {
        if (const LinhaAuto *l = linha(MSFG->Row()))
            MSFG->setTextMatrix(MSFG->Row(), ColArt, l->art);
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
    // A value typed over a long selection goes into the current line alone.
    if (std::abs(LinhaSeleccao - LinhaEdicao) >= 5)
        LinhaSeleccao = LinhaEdicao;
    if (!TXT->isVisible() && MSFG->Col() == ColArt)
        PreencheLinha(MSFG->Row());
}

void frmAutos2::MSFG_SelChange()
{
    MostraSomaSeleccao();
    if (MSFG->Row() == LinhaAnterior + 1 && MSFG->Col() == ColAuto && !ACarregarGrelha) {
        LinhaAnterior = MSFG->Row();
        ACarregarGrelha = true;
        GrelhaAutos::SaltaLinhasSemValor(*MSFG);
        ACarregarGrelha = false;
    }
    LinhaAnterior = MSFG->Row();
    JanelaGrelha::MSFG_SelChange();
}

void frmAutos2::MostraSomaSeleccao()
{
    // Several rows of one figure column: their sum in the main window's sum label, as shown.
    const int coluna = MSFG->Col();
    const int primeira = std::min(MSFG->Row(), MSFG->RowSel());
    const int ultima = std::max(MSFG->Row(), MSFG->RowSel());
    if (MSFG->ColSel() != coluna || coluna <= 4 || primeira == ultima) {
        JanelaPrincipal::MostraSoma(QString(), false);
        return;
    }
    double soma = 0;
    for (int r = std::max(primeira, MSFG->FixedRows()); r <= ultima && r < MSFG->Rows(); ++r)
        soma += FuncoesPublicas::LeNumero(MSFG->TextMatrix(r, coluna)).value_or(0);
    JanelaPrincipal::MostraSoma(Linguagens2::Traduz(353) + QStringLiteral("= ") + FuncoesPublicas::FormataNumero(soma, 2), true);
}

void frmAutos2::MSFG_DblClick()
{
    const int r = MSFG->Row();
    const int i = linhaIndice(r);
    if (i < 0)
        return;
    ChildWindow *janela = WindowRegistry::create(QStringLiteral("frmMostrarAutos2"));
    auto *mostrar = qobject_cast<frmMostrarAutos2 *>(janela);
    if (!mostrar) {
        delete janela;
        return;
    }
    const qint64 id = m_linhas[std::size_t(i)].id;
    const QString antes = m_linhas[std::size_t(i)].obs;
    ObservacaoAuto = antes;
    UltimoAuto = UltimoAutoPreenchido;
    mostrar->editor = this;
    mostrar->IdLinha = id;
    mostrar->setWindowTitle(m_linhas[std::size_t(i)].descricao.left(80));
    ui::dialogHost().runModal(*mostrar);
    mostrar->close();
    // The note goes back only when the window handed back another text.
    if (ObservacaoAuto == antes || RecusaEscrita())
        return;
    const int depois = linhaIndice(r);
    if (depois < 0 || m_linhas[std::size_t(depois)].id != id)
        return;
    LinhaAuto &l = m_linhas[std::size_t(depois)];
    try {
        GravaCampo(l, QStringLiteral("Obs"), ObservacaoAuto);
        l.obs = ObservacaoAuto;
        PreencheLinha(r);
    } catch (const std::exception &erro) {
        qWarning() << "frmAutos2: the note could not be stored:" << erro.what();
        FalhaGravacao(r);
    }
}

void frmAutos2::MSFG_MouseMove(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseMove(Button, Shift, x, y);
    const LinhaAuto *l = linha(MSFG->MouseRow());
    MSFG->setToolTip(l && MSFG->TextMatrix(MSFG->MouseRow(), ColObs) == QLatin1String("sim") ? l->obs : QString());
}

void frmAutos2::MSFG_MouseUp(int Button, int Shift, double x, double y)
{
    if (MSFG->Rows() <= PrimeiraLinha)
        return;
    if (Button == 2 && MSFG->MouseRow() >= PrimeiraLinha && MSFG->MouseCol() >= 0) {
        MSFG->select(MSFG->MouseRow(), MSFG->MouseCol(), MSFG->MouseRow(), MSFG->MouseCol());
        const QString palavra = PopUp::MostraPoPup(
            QStringLiteral("Artigos_Autos"), [](const QString &p) { return p != QLatin1String("editar"); },
            autosMenuOcultas());
        ExecutaComandoMenu(palavra);
    }
    JanelaGrelha::MSFG_MouseUp(Button, Shift, x, y);
}

void frmAutos2::ExecutaComandoMenu(const QString &palavra)
{
    if (palavra == QLatin1String("editartexto"))
        msfg_keydown(ui::vbKeyF2, 0);
    else if (palavra == QLatin1String("inserir"))
        InserirArtigo_Click();
    else if (palavra == QLatin1String("remover"))
        Remover_Click();
    else if (palavra == QLatin1String("aumentanivel"))
        AumentaNivel();
    else if (palavra == QLatin1String("diminuinivel"))
        DiminuiNivel();
    else if (palavra == QLatin1String("copiar"))
        Copiar();
    else if (palavra == QLatin1String("colar"))
        colar();
}

void frmAutos2::Copiar()
{
    TextoCopiado = MSFG->Text();
    LinhaCopiada = MSFG->Row();
    ColunaCopiada = MSFG->Col();
}

void frmAutos2::colar()
{
    const int r = MSFG->Row(), c = MSFG->Col();
    // One cell's value goes to another line, same column, and only into an editable column on show.
    const bool editavel = c >= ColDescricao && c <= ColPrecoUnitario && MSFG->ColWidth(c) > 0;
    if (ColunaCopiada == ColArt || r == LinhaCopiada || c != ColunaCopiada || !editavel || !linha(r))
        return;
    TXT->setText(TextoCopiado);
    registar(r, c);
}

void frmAutos2::AjustaColunas()
{
    GrelhaAutos::AjustaColunas(*MSFG, *MSFG2);
}

void frmAutos2::Form_Resize()
{
    if (JanelaACarregar || !m_carregada)
        return;
    MSFG->setRedraw(false);
    Check1->hide();
    const int altura = tw::scaleHeight(*this);
    const int topoMenu = tw::fromPixelsY(BarraMenu->sizeHint().height());
    BarraMenu->setGeometry(0, 0, width(), BarraMenu->sizeHint().height());

    PosicionaGrelhas(topoMenu, 50);

    const int baixo = altura - AlturaBarraModo1, cima = altura - AlturaBarraModo2;
    for (QWidget *w : std::initializer_list<QWidget *>{Check1, NovoArtigo, Label1, Label6, Label8, Label3})
        tw::setTop(*w, baixo);
    for (QWidget *w : std::initializer_list<QWidget *>{InserirArtigo, Remover, Ok, Label2, Label5, Label7, Label4})
        tw::setTop(*w, cima);
    // The totals, from the right: report total, balance, accumulated, budget total.
    PosicionaTotais(tw::left(*MSFG) + tw::width(*MSFG) - 250);
    QFont letra = Combo1->font();
    letra.setPointSize(8);
    Combo1->setFont(letra);
    tw::setTop(*Combo1, baixo - 20);
    tw::setLeft(*Combo1, tw::left(*Label2) - tw::width(*Combo1) - 150);
    tw::setTop(*HScroll1, tw::top(*Combo1) + tw::height(*Combo1) / 2 - tw::height(*HScroll1) / 2);
    tw::setLeft(*HScroll1, tw::left(*Combo1) - tw::width(*HScroll1) - 100);

    AjustaColunas();
    // Extra-works proposals and comparison maps each show in their own colours.
    if (estareferencia != 0) {
        MSFG->setBackColor(CorFundoTrabalhosMais);
        MSFG->setGridColor(CorGrelhaTrabalhosMais);
    }
    if (!empresaadjudicadanome.isEmpty()) {
        MSFG->setBackColor(RGB(230, 244, 251));
        MSFG->setGridColor(CorGrelhaTrabalhosMais);
    }
    FuncoesPublicas::AjustaAlturaLinhas(*MSFG, ColDescricao, *Label, &m_alturas);
    tw::setLeft(*InserirArtigo, 30);
    tw::setLeft(*Remover, tw::left(*InserirArtigo) + tw::width(*InserirArtigo) + 60);
    tw::setLeft(*Ok, tw::left(*Remover) + tw::width(*Remover));
    tw::setLeft(*NovoArtigo, 30);
    tw::setLeft(*Check1, tw::left(*NovoArtigo) + tw::width(*NovoArtigo) + 120);
    FuncoesPublicas::PosicionaBotoes(this, true);
    MSFG->setRowHeight(0, 0);
    MSFG->setRowHeight(1, 0);
    MSFG->setRedraw(true);
    DesenhaMoldura();
    Check1->show();
}
