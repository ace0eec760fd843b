/*
 * Shows one client's account, narrows it by site, prints it and opens a document's lines. The
 * caller sets the client's number and name as properties; the first show runs Form_Load, which
 * fills the site box before opening the list, since Carrega reads the box's text. Carrega keeps
 * the account in m_conta, and the totals, the printout and the double click work from that copy,
 * not from the grid. Grid row r stands for movement r - 1, so the rows must stay in the order they
 * were loaded.
 */
#include "commercial/clients/frmFclientesSaldo.h"

#include "commercial/PreparacaoComercial.h"
#include "commercial/printouts/ImprimirContaCorrente.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/print/PrintTargets.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>

namespace {

constexpr int kSaldoNaoLido = 6732;
constexpr int kSaldoSair = 204;

const QString kSaldoLinhas = QStringLiteral("frmFListaFaturasClientes");

JanelaListaComercial::Registo saldoRegisto()
{
    JanelaListaComercial::Registo r;
    r.caption = Linguagens2::Traduz(9247);
    r.chaveAltura = QStringLiteral("frmFclientesSaldoH");
    r.chaveLargura = QStringLiteral("frmFclientesSaldoW");
    r.cabecalhos = {QString(), Linguagens2::Traduz(433), Linguagens2::Traduz(7243), Linguagens2::Traduz(3020),
                    Linguagens2::Traduz(9246),
                    Linguagens2::Traduz(9245), Linguagens2::Traduz(9248), Linguagens2::Traduz(4114), Linguagens2::Traduz(9249),
                    Linguagens2::Traduz(9250), Linguagens2::Traduz(9251), QString(), QString(), QString(), QString()};
    // Shares in the order of Coluna, adding up to 0.4 + 4 × 0.15 = 1; the number, the type and
    // colOrdem have 0.
    r.larguras = {0, 0, 0.4, 0.15, 0.15, 0.15, 0, 0.15, 0, 0, 0, 0, 0, 0, 0};
    r.soma = true;
    r.procuraPrimeira = frmFclientesSaldo::colRef;
    r.procuraUltima = 0;
    return r;
}

QString saldoMontante(const std::optional<qint64> &centimos)
{
    return centimos ? FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(*centimos, 2), 2) : QString();
}

QString saldoData(const QDate &dia)
{
    return dia.isValid() ? dia.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

} // namespace

frmFclientesSaldo::frmFclientesSaldo(QWidget *parent)
    : JanelaListaComercial(QStringLiteral("frmFclientesSaldo"), saldoRegisto(), parent)
{
    Imprimir = CommandB::Novo(Linguagens2::Traduz(110), "Imprimir", this, true);
    Check1 = new QCheckBox(Linguagens2::Traduz(9252), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumContentsLength(16);
    DispoeBotoes({Imprimir, Check1, Combo1});
    connect(Imprimir, &CommandB::Click, this, [this](int) { GuardaEvento(objectName(), "Imprimir_Click", [&] { Imprimir_Click(); }); });
    connect(Check1, &QCheckBox::clicked, this, [](bool marcada) { ImprimirDesdeUltimoZero = marcada; });
    // activated is emitted for a choice made by the user, not for changes made in code, so filling
    // the box in CarregaObras does not start a load.
    connect(Combo1, &QComboBox::activated, this, [this](int) { GuardaEvento(objectName(), "Combo1_Click", [&] { Combo1_Click(); }); });
    DefineBotoesDialogo(Ok, nullptr);
    resize(size().expandedTo(minimumSizeHint()));
}

void frmFclientesSaldo::showEvent(QShowEvent *evento)
{
    JanelaListaComercial::showEvent(evento);
    if (!m_carregado)
        Form_Load();
}

bool frmFclientesSaldo::Form_Load()
{
    m_carregado = true;
    PreparacaoComercial::LePastas();
    FuncoesPublicas::PintaCabecalhoEmpresa(*MSFG);
    setWindowTitle(Linguagens2::Traduz(9253) + estecliente);
    Ok->setCaption(Linguagens2::Traduz(kSaldoSair));
    Check1->setChecked(false);
    CarregaObras();
    AbreLista();
    MSFG->setColAlignment(colRef, ui::FlexGrid::flexAlignLeftCenter);
    for (int c : {colDebito, colCredito, colSaldo})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignRightCenter);
    // Movements run by date, so the latest are at the bottom and the account opens there; a list
    // with just its heading row has nothing to select.
    if (MSFG->Rows() > 1) {
        MSFG->setRow(MSFG->Rows() - 1);
        MSFG->setCol(colRef);
        MSFG->setTopRow(MSFG->Rows() - 1);
    }
    return true;
}

void frmFclientesSaldo::CarregaObras()
{
    Combo1->clear();
    // The empty text is passed on as the site and means no narrowing; it is also what remains to
    // choose if the sites cannot be read.
    Combo1->addItem(QString());
    try {
        Combo1->addItems(ClientesExternos::Obras(PastaDadosEmpresa, codigoestecliente));
    } catch (const std::exception &) {
        // The account's own load says what could not be read.
    }
    Combo1->setCurrentIndex(0);
}

void frmFclientesSaldo::Carrega(const QString &)
{
    CargaGrelha carga(*MSFG);
    MSFG->setRows(1);
    // Emptied before the read, so that after a failure the totals, the printout and the double
    // click do not use the previous site's movements.
    m_conta = {};
    try {
        m_conta = ClientesExternos::ContaCliente(PastaDadosEmpresa, codigoestecliente, Combo1->currentText());
    } catch (const std::exception &e) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSaldoNaoLido).arg(ClientesExternos::Descreve(e)), MsgBoxCentrada::Aviso);
        return;
    }
    MSFG->setRows(int(m_conta.movimentos.size()) + 1);
    int r = 0;
    for (const ClientesExternos::Movimento &m : m_conta.movimentos) {
        const int linha = ++r;
        // The list fills columns 1 to 7 in the order of Coluna, with an empty text for colOrdem.
        // Column 0, the number, lies outside the list and is written in the loop below.
        PreencheLinha(linha, linha, {m.tipo, m.descricao, saldoData(m.data), saldoMontante(m.debito), saldoMontante(m.credito), QString(),
                                     saldoMontante(m.saldo)});
    }
    for (r = 1; r < MSFG->Rows(); ++r)
        MSFG->setTextMatrix(r, colNumero, QString::number(m_conta.movimentos[std::size_t(r - 1)].numero));
    if (MSFG->Rows() > 1) {
        MSFG->setRow(MSFG->Rows() - 1);
        MSFG->setCol(colRef);
        MSFG->setTopRow(MSFG->Rows() - 1);
    }
}

double frmFclientesSaldo::totaldebito() const
{
    return FuncoesPublicas::DeUnidades(m_conta.totaldebito, 2);
}

double frmFclientesSaldo::totalcredito() const
{
    return FuncoesPublicas::DeUnidades(m_conta.totalcredito, 2);
}

void frmFclientesSaldo::Combo1_Click()
{
    Carrega(QString());
}

void frmFclientesSaldo::Imprimir_Click()
{
    ImprimirContaCorrente::Conta c;
    c.fornecedor = false;
    c.titular = estecliente;
    c.totaldebito = m_conta.totaldebito;
    c.totalcredito = m_conta.totalcredito;
    c.desdeUltimoZero = Check1->isChecked();
    c.tamanhoLetra = TamanhoLetraImpressao;
    // The amounts go over in whole cents and an absent one stays absent; the lines are those
    // loaded, so a chosen site narrows the printout too.
    for (const ClientesExternos::Movimento &m : m_conta.movimentos)
        c.linhas.push_back({m.tipo, m.descricao, saldoData(m.data), m.debito, m.credito, m.saldo});
    // The surface is made at the first print and kept in Doc for later ones; one set beforehand is
    // used as it is, and without a surface nothing is printed.
    if (!Doc)
        Doc = print::createTarget(print::TargetPreview);
    if (Doc)
        ImprimirContaCorrente::Imprimir(this, *Doc, c);
}

void frmFclientesSaldo::MSFG_DblClick()
{
    const int r = MSFG->Row();
    if (r < 1 || r > int(m_conta.movimentos.size()) || !WindowRegistry::isRegistered(kSaldoLinhas))
        return;
    const ClientesExternos::Movimento &m = m_conta.movimentos[std::size_t(r - 1)];
    // Receipts stop here; movements of other types go on to the lines window.
    if (m.tipo == QLatin1String("RC"))
        return;
    QPointer<ChildWindow> janela(WindowRegistry::create(kSaldoLinhas));
    if (!janela)
        return;
    // These must be set before runModal, because the lines window reads them when it is first
    // shown. The date matters because a number alone does not identify a document: LinhasDocumento
    // also compares type and year.
    janela->setProperty("tipodocumento", m.tipo);
    janela->setProperty("ndocumento", m.numero);
    janela->setProperty("cliente", codigoestecliente);
    janela->setProperty("nomecliente", estecliente);
    janela->setProperty("datadestedocumento", m.data);
    janela->setWindowTitle(Linguagens2::Traduz(9237));
    ui::dialogHost().runModal(*janela);
    if (janela && WindowRegistry::policy(kSaldoLinhas) == WindowRegistry::Policy::New)
        delete janela.data();
}
