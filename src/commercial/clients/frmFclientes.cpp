/*
 * Lists the clients with their credit, debit and balance, and opens one client's account from its
 * row. Carrega fills each row with the client's number as row data and with the amounts twice:
 * formatted in the visible column and unformatted in the next one, whose width is 0. Copiar takes
 * the unformatted twins, so a pasted amount is a plain number. A double click and the button share
 * CommandB1_Click, which hands the number and name to the account window as properties and runs it
 * modally.
 */
#include "commercial/clients/frmFclientes.h"

#include "commercial/PreparacaoComercial.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"

#include <QPointer>

namespace {

constexpr int kExtColunas = 21;
constexpr int kExtNaoLido = 6732;

const QString kExtConta = QStringLiteral("frmFclientesSaldo");

JanelaListaComercial::Registo extRegisto()
{
    JanelaListaComercial::Registo r;
    r.caption = Linguagens2::Traduz(7161);
    r.chaveAltura = QStringLiteral("ControleHFFornecedores");
    r.chaveLargura = QStringLiteral("ControleWFFornecedores");
    r.cabecalhos = QStringList(kExtColunas);
    r.cabecalhos[frmFclientes::colNome] = Linguagens2::Traduz(9227);
    r.cabecalhos[frmFclientes::colCredito] = Linguagens2::Traduz(9245);
    r.cabecalhos[frmFclientes::colDebito] = Linguagens2::Traduz(9246);
    r.cabecalhos[frmFclientes::colSaldo] = Linguagens2::Traduz(4114);
    // Columns left at 0 include the client's number and the unformatted amounts; the four other
    // shares add up to 0.55 + 3 × 0.15 = 1.
    r.larguras = std::vector<double>(kExtColunas, 0);
    r.larguras[frmFclientes::colNome] = 0.55;
    for (int c : {frmFclientes::colCredito, frmFclientes::colDebito, frmFclientes::colSaldo})
        r.larguras[std::size_t(c)] = 0.15;
    r.soma = true;
    r.ordenacao = JanelaListaComercial::OrdenacaoParte();
    r.procuraPrimeira = frmFclientes::colNome;
    r.procuraUltima = 0;
    return r;
}

QString extMontante(qint64 centimos)
{
    return FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(centimos, 2), 2);
}

// Unformatted: the regional decimal separator, no grouping, only the decimals it has.
QString extSemFormato(qint64 centimos)
{
    // Up to fifteen significant digits without trailing zeros: 120050 cents give 1200.5, and the
    // point is then replaced, so 1200,5 where the separator is a comma.
    return QString::number(FuncoesPublicas::DeUnidades(centimos, 2), 'g', 15)
        .replace(QLatin1Char('.'), FuncoesPublicas::regionalSettings().decimalPoint());
}

} // namespace

frmFclientes::frmFclientes(QWidget *parent)
    : JanelaListaComercial(QStringLiteral("frmFclientes"), extRegisto(), parent)
{
    CommandB1 = CommandB::Novo(Linguagens2::Traduz(9247), "CommandB1", this, true);
    connect(CommandB1, &CommandB::Click, this, [this](int) { CommandB1_Click(); });
    DispoeBotoes({CommandB1});
}

bool frmFclientes::Form_Load()
{
    PreparacaoComercial::LePastas();
    DisponivelSeRegistada(CommandB1, kExtConta);
    FuncoesPublicas::PintaCabecalhoEmpresa(*MSFG);
    AbreLista();
    for (int c = 1; c <= 7; ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignLeftCenter);
    return true;
}

void frmFclientes::Carrega(const QString &)
{
    CargaGrelha carga(*MSFG);
    MSFG->setRows(1);
    std::vector<ClientesExternos::Cliente> clientes;
    try {
        clientes = ClientesExternos::Clientes(PastaDadosEmpresa, NomeEmpresaActiva);
    } catch (const std::exception &e) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kExtNaoLido).arg(ClientesExternos::Descreve(e)), MsgBoxCentrada::Aviso);
        return;
    }
    MSFG->setRows(int(clientes.size()) + 1);
    int r = 0;
    for (const ClientesExternos::Cliente &c : clientes) {
        QStringList celulas(kExtColunas - 1);
        celulas[colCodigo - 1] = QString::number(c.codigo);
        celulas[colNome - 1] = c.nome;
        celulas[colCredito - 1] = extMontante(c.credito);
        // Index colCredito of a list that starts at column 1 is column colCredito + 1, the
        // unformatted twin; the same holds for debit and balance.
        celulas[colCredito] = extSemFormato(c.credito);
        celulas[colDebito - 1] = extMontante(c.debito);
        celulas[colDebito] = extSemFormato(c.debito);
        // A balance of 0 leaves both cells empty, unlike a credit or debit of 0.
        if (c.saldo() != 0) {
            celulas[colSaldo - 1] = extMontante(c.saldo());
            celulas[colSaldo] = extSemFormato(c.saldo());
        }
        PreencheLinha(++r, c.codigo, celulas);
    }
}

void frmFclientes::Copiar()
{
    CopiaSelecao([](int c) { return c == colNome || c == colCredito + 1 || c == colDebito + 1 || c == colSaldo + 1; }, true);
}

void frmFclientes::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyC && Shift == ui::vbCtrlMask) {
        KeyCode = 0;
        Copiar();
        return;
    }
    if (KeyCode == ui::vbKeyF3 && Shift != ui::vbCtrlMask) {
        // One search: the key goes no further, or the main window's F3 would search again.
        KeyCode = 0;
        Procurar();
        return;
    }
    JanelaListaComercial::MSFG_KeyDown(KeyCode, Shift);
}

void frmFclientes::CommandB1_Click()
{
    const int r = MSFG->Row();
    // Row 0 is the heading, so a list without clients has no row that passes this test.
    if (r < 1 || r >= MSFG->Rows() || !WindowRegistry::isRegistered(kExtConta))
        return;
    // The pointer is guarded because the window may be destroyed while it runs modally; one still
    // alive afterwards is deleted only under the New policy.
    QPointer<ChildWindow> janela(WindowRegistry::create(kExtConta));
    if (!janela)
        return;
    // setProperty finds its target by name: these strings have to match the Q_PROPERTY names of
    // the account window, which reads them on its first show.
    janela->setProperty("codigoestecliente", MSFG->RowData(r));
    janela->setProperty("estecliente", MSFG->TextMatrix(r, colNome));
    ui::dialogHost().runModal(*janela);
    if (janela && WindowRegistry::policy(kExtConta) == WindowRegistry::Policy::New)
        delete janela.data();
}

void frmFclientes::MSFG_DblClick()
{
    CommandB1_Click();
}
