#include "commercial/clients/frmFClientes2.h"

#include "commercial/PreparacaoComercial.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "costcontrol/AvisosControlo.h"
#include "platform/db/RowReader.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"

#include <QPointer>

namespace {

constexpr int kCliColunas = 21;

const QString kCliRegisto = QStringLiteral("frmFDadosFornecedor");

JanelaListaComercial::Registo cliRegisto()
{
    JanelaListaComercial::Registo r;
    r.caption = Linguagens2::Traduz(7161);
    r.chaveAltura = QStringLiteral("ControleHFclientes");
    r.chaveLargura = QStringLiteral("ControleWFclientes");
    r.cabecalhos = JanelaListaComercial::CabecalhosParte(QStringLiteral("cliente"), Linguagens2::Traduz(9222));
    r.larguras = JanelaListaComercial::LargurasRegistoParte();
    r.alturaCabecalho = 1000;
    r.soma = true;
    r.ordenacao = JanelaListaComercial::OrdenacaoParte();
    r.procuraPrimeira = frmFClientes2::colNome;
    r.procuraUltima = 0;
    r.caixaFiltro = true;
    return r;
}

} // namespace

frmFClientes2::frmFClientes2(QWidget *parent)
    : JanelaListaComercial(QStringLiteral("frmFClientes2"), cliRegisto(), parent)
{
    NovoCliente = CommandB::Novo(Linguagens2::Traduz(9223), "NovoCliente", this, true);
    connect(NovoCliente, &CommandB::Click, this, [this](int) { NovoCliente_Click(); });
    DispoeBotoes({NovoCliente});
}

bool frmFClientes2::Form_Load()
{
    if (!PreparacaoComercial::Garante())
        return false;
    DisponivelSeRegistada(NovoCliente, kCliRegisto);
    FuncoesPublicas::PintaCabecalhoEmpresa(*MSFG);
    AbreLista();
    for (int c = 1; c <= 7; ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignLeftCenter);
    return true;
}

void frmFClientes2::Carrega(const QString &filtro)
{
    m_clientes.clear();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        db::RowReader r(base, QStringLiteral("SELECT ID, cliente, nomecliente, morada1, morada2, morada3, codigopostal, nib, ativo, "
                                             "contribuinte, condicoespagamento, email, telefone, telemovel, fax "
                                             "FROM Clientes ORDER BY ID DESC"));
        while (r.next()) {
            Cliente c;
            c.id = r.toLong(0);
            const QString nome = r.toText(2);
            c.nome = nome.toUpper();
            c.celulas.resize(kCliColunas - 1);
            c.celulas[0] = r.isNull(1) ? QString() : QString::number(r.toLong(1));
            for (int k = 2; k <= 14; ++k)
                c.celulas[k - 1] = r.toText(k);
            c.celulas[colAtivo - 1] = !r.isNull(8) && r.toBool(8) ? Linguagens2::Traduz(417) : Linguagens2::Traduz(9224);
            m_clientes.push_back(std::move(c));
        }
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
    Mostra(filtro);
}

void frmFClientes2::Filtra(const QString &filtro)
{
    Mostra(filtro);
}

void frmFClientes2::Mostra(const QString &filtro)
{
    CargaGrelha carga(*MSFG);
    std::vector<const Cliente *> vistos;
    for (const Cliente &c : m_clientes)
        if (filtro.isEmpty() || c.nome.contains(filtro))
            vistos.push_back(&c);
    MSFG->setRows(1);
    MSFG->setRows(int(vistos.size()) + 1);
    for (int linha = 1; linha <= int(vistos.size()); ++linha)
        PreencheLinha(linha, vistos[std::size_t(linha - 1)]->id, vistos[std::size_t(linha - 1)]->celulas);
}

void frmFClientes2::Copiar()
{
    CopiaSelecao([](int c) { return c != colCredito && c != colDebito && c != colSaldo; }, true);
}

void frmFClientes2::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyC && Shift == ui::vbCtrlMask) {
        KeyCode = 0;
        Copiar();
        return;
    }
    if (Shift != 0)
        return;
    JanelaListaComercial::MSFG_KeyDown(KeyCode, Shift);
}

void frmFClientes2::AbreRegisto(qint64 cliente, const QString &titulo)
{
    if (!WindowRegistry::isRegistered(kCliRegisto))
        return;
    QPointer<ChildWindow> janela(WindowRegistry::create(kCliRegisto));
    if (!janela)
        return;
    janela->setProperty("NFornecedor", cliente);
    janela->setProperty("ECliente", true);
    if (!titulo.isEmpty())
        janela->setWindowTitle(titulo);
    ui::dialogHost().runModal(*janela);
    if (janela && WindowRegistry::policy(kCliRegisto) == WindowRegistry::Policy::New)
        delete janela.data();
}

void frmFClientes2::NovoCliente_Click()
{
    AbreRegisto(0, QString());
    Carrega(QString());
}

void frmFClientes2::MSFG_DblClick()
{
    const int r = MSFG->Row();
    if (r < 1 || r >= MSFG->Rows())
        return;
    const std::optional<double> codigo = FuncoesPublicas::LeNumero(MSFG->TextMatrix(r, colCliente));
    if (!codigo)
        return;
    MSFG->setBackColorSel(0x008080);
    AbreRegisto(qint64(*codigo), MSFG->TextMatrix(r, colNome));
    MSFG->setBackColorSel(0x808080);
    // The full list again; the same row position, whichever client now stands there.
    Carrega(QString());
    if (r < MSFG->Rows())
        MSFG->select(r, 1, r, MSFG->Cols() - 1);
}
