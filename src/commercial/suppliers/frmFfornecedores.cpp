#include "commercial/suppliers/frmFfornecedores.h"

#include "commercial/PreparacaoComercial.h"
#include "commercial/data/RegraPago.h"
#include "commercial/suppliers/frmFDadosFornecedor.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/ChaveDocumento.h"
#include "platform/db/RowReader.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"

#include <QCheckBox>

namespace {

constexpr int kFornColunas = 21;
constexpr int kFornCredito = 15;
constexpr int kFornDebito = 17;
constexpr int kFornSaldo = 19;

// Widths by view, as fractions of the grid's width from column 0.
const std::vector<double> kFornLargurasSaldos = {0, 0, 0.55, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.15, 0, 0.15, 0, 0.15, 0};

JanelaListaComercial::Registo fornRegisto()
{
    JanelaListaComercial::Registo r;
    r.caption = Linguagens2::Traduz(7163);
    r.chaveAltura = QStringLiteral("ControleHFFornecedores");
    r.chaveLargura = QStringLiteral("ControleWFFornecedores");
    r.cabecalhos = JanelaListaComercial::CabecalhosParte(Linguagens2::Traduz(591), Linguagens2::Traduz(9289));
    r.larguras = kFornLargurasSaldos;
    r.soma = true;
    r.ordenacao = JanelaListaComercial::OrdenacaoParte();
    r.procuraPrimeira = 2;
    r.procuraUltima = 0;
    r.caixaFiltro = true;
    return r;
}

// An amount as plain text: the regional decimal separator, no grouping, every decimal.
QString fornSemFormato(double v)
{
    QString t = QString::number(v, 'g', 15);
    return t.replace(QLatin1Char('.'), FuncoesPublicas::regionalSettings().decimalPoint());
}

} // namespace

frmFfornecedores::frmFfornecedores(QWidget *parent)
    : JanelaListaComercial(QStringLiteral("frmFfornecedores"), fornRegisto(), parent)
{
    Check1 = new QCheckBox(Linguagens2::Traduz(9357), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    connect(Check1, &QCheckBox::clicked, this, [this] {
        Carrega(QString());
        Form_Resize();
    });
    NovoFornecedor = CommandB::Novo(Linguagens2::Traduz(7319), "NovoFornecedor", this, true);
    CommandB1 = CommandB::Novo(Linguagens2::Traduz(9247), "CommandB1", this, true);
    CommandB2 = CommandB::Novo(Linguagens2::Traduz(9313), "CommandB2", this, true);
    connect(NovoFornecedor, &CommandB::Click, this, [this](int) { NovoFornecedor_Click(); });
    connect(CommandB1, &CommandB::Click, this, [this](int) { CommandB1_Click(); });
    connect(CommandB2, &CommandB::Click, this, [this](int) { CommandB2_Click(); });
    DispoeBotoes({Check1, CommandB1, CommandB2, NovoFornecedor});
}

bool frmFfornecedores::Form_Load()
{
    if (!PreparacaoComercial::Garante())
        return false;
    DisponivelSeRegistada(CommandB1, QStringLiteral("frmFContaCorrente"));
    DisponivelSeRegistada(CommandB2, QStringLiteral("frmFEmissaoPagamento"));
    AbreLista();
    return true;
}

void frmFfornecedores::Carrega(const QString &filtro)
{
    CargaGrelha carga(*MSFG);
    MSFG->setRows(1);
    const bool saldos = Check1->isChecked();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        if (saldos) {
            // One query for the whole list: each supplier's totals are sums of its own rows, every
            // supplier's summed in one pass over each table rather than its rows sought again for
            // each supplier (on a server, a plan costly enough to be compiled before it runs).
            db::RowReader r(base,
                            QStringLiteral("SELECT f.ID, f.fornecedor, f.nomefornecedor, sd.total, sp.total FROM Fornecedores f "
                                           "LEFT JOIN (SELECT d.fornecedor, SUM(d.valortotal) AS total FROM Faturas d "
                                           "WHERE d.tipo <> ? AND %2 GROUP BY d.fornecedor) sd ON sd.fornecedor = f.fornecedor "
                                           "LEFT JOIN (SELECT p.fornecedor, SUM(p.valorpagamento) AS total FROM Pagamentos p "
                                           "WHERE %1 GROUP BY p.fornecedor) sp ON sp.fornecedor = f.fornecedor "
                                           "ORDER BY f.ID DESC")
                                .arg(RegraPago::PagamentoEmVigor(QStringLiteral("p")), DocumentoEmVigorSql(QStringLiteral("d"))),
                            {QStringLiteral("VF")});
            while (r.next()) {
                const QString nome = r.toText(2);
                if (!filtro.isEmpty() && !nome.toUpper().contains(filtro))
                    continue;
                QStringList c(kFornColunas - 1);
                c[0] = r.isNull(1) ? QString() : QString::number(r.toLong(1));
                c[1] = nome;
                const double d = r.toDouble(3), p = r.toDouble(4);
                if (!r.isNull(3)) {
                    c[kFornCredito - 1] = FuncoesPublicas::FormataNumero(d, 2);
                    c[kFornCredito] = fornSemFormato(d);
                }
                if (!r.isNull(4)) {
                    c[kFornDebito - 1] = FuncoesPublicas::FormataNumero(p, 2);
                    c[kFornDebito] = fornSemFormato(p);
                }
                const double saldo = d - p;
                if (RegraPago::ArredondaParCentimos(saldo).value_or(0) != 0) {
                    c[kFornSaldo - 1] = FuncoesPublicas::FormataNumero(saldo, 2);
                    c[kFornSaldo] = fornSemFormato(saldo);
                }
                AcrescentaLinha(r.toLong(0), c);
            }
        } else {
            db::RowReader r(base, QStringLiteral("SELECT ID, fornecedor, nomefornecedor, morada1, morada2, morada3, codigopostal, nib, "
                                                 "ativo, contribuinte, condicoespagamento, email, telefone, telemovel, fax "
                                                 "FROM Fornecedores ORDER BY ID DESC"));
            while (r.next()) {
                const QString nome = r.toText(2);
                if (!filtro.isEmpty() && !nome.toUpper().contains(filtro))
                    continue;
                QStringList c(kFornColunas - 1);
                c[0] = r.isNull(1) ? QString() : QString::number(r.toLong(1));
                for (int k = 2; k <= 14; ++k)
                    c[k - 1] = r.toText(k);
                c[7] = !r.isNull(8) && r.toBool(8) ? Linguagens2::Traduz(417) : Linguagens2::Traduz(9224);
                AcrescentaLinha(r.toLong(0), c);
            }
        }
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
}

void frmFfornecedores::Form_Resize()
{
    JanelaListaComercial::Form_Resize();
    AplicaLarguras(Check1->isChecked() ? kFornLargurasSaldos : LargurasRegistoParte());
}

void frmFfornecedores::Copiar()
{
    CopiaSelecao([](int c) { return c != kFornCredito && c != kFornDebito && c != kFornSaldo; }, true);
}

void frmFfornecedores::MSFG_KeyDown(int &KeyCode, int Shift)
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

void frmFfornecedores::AbreDados(qint64 codigo, const QString &titulo)
{
    frmFDadosFornecedor dialogo(this);
    dialogo.NFornecedor = codigo;
    if (!dialogo.Form_Load())
        return;
    dialogo.setWindowTitle(titulo);
    ui::dialogHost().runModal(dialogo);
}

void frmFfornecedores::NovoFornecedor_Click()
{
    AbreDados(0, Linguagens2::Traduz(7319));
    Carrega(QString());
}

void frmFfornecedores::MSFG_DblClick()
{
    const int r = MSFG->Row();
    if (r < 1 || r >= MSFG->Rows())
        return;
    const std::optional<double> codigo = FuncoesPublicas::LeNumero(MSFG->TextMatrix(r, 1));
    if (!codigo)
        return;
    AbreDados(qint64(*codigo), MSFG->TextMatrix(r, 2));
    MSFG->setBackColorSel(0x808080);
    Actualizar();
}

void frmFfornecedores::AbreDoFornecedor(const QString &forma, bool pagamento)
{
    const int r = MSFG->Row();
    if (r < 1 || r >= MSFG->Rows() || !WindowRegistry::isRegistered(forma))
        return;
    const std::optional<double> codigo = FuncoesPublicas::LeNumero(MSFG->TextMatrix(r, 1));
    if (!codigo)
        return;
    JanelaListaComercial::AbreDoFornecedor(forma, qint64(*codigo), MSFG->TextMatrix(r, 2), pagamento);
    if (r < MSFG->Rows())
        MSFG->setRow(r);
}

void frmFfornecedores::CommandB1_Click()
{
    AbreDoFornecedor(QStringLiteral("frmFContaCorrente"), false);
}

void frmFfornecedores::CommandB2_Click()
{
    AbreDoFornecedor(QStringLiteral("frmFEmissaoPagamento"), true);
}
