// The right-hand panel of a work's record: its guarantees and their open total, the retention on
// invoicing while the work runs, and its complaints.

#include "costcontrol/works/frmControleObras.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "costcontrol/data/BaseControlo.h"
#include "firm/BasesFirma.h"
#include "firm/TabelasExternas.h"
#include "platform/fs/StoredPath.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/xbase/XbaseError.h"

#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>

namespace {

// Text numbers for Linguagens2::Traduz, used by CalculaRetencao: 6151 heads the notice and one of
// the other three gives the reason. 6115 and 6123 take a path through arg(), 6154 takes none.
constexpr int kRetencaoSemLeitura = 6151;
constexpr int kPastaEmpresaEmFalta = 6115;
constexpr int kPastaEmpresaPorDefinir = 6154;
constexpr int kBaseNaoLida = 6123;

// Selection colours of the list while another window works on one of its rows, and after.
constexpr int kCorEmEdicao = 0x008080;  // RGB(128, 128, 0)
constexpr int kCorDepois = 0x808080;    // RGB(128, 128, 128)

// Grid columns: the Id and the work hidden, the others a share of the grid's width.
constexpr double painelLarguras[] = {0, 0.25, 0.20, 0.19, 0, 0.18, 0.18};

} // namespace

void frmControleObras::larguraColunas()
{
    // The five visible shares add up to 1, so together they fill the width less 320 twips: a grid
    // of 10320 twips leaves 10000, and the 0.25 column gets 2500. The lower bound of 0 keeps a
    // very narrow grid from giving negative widths.
    const int util = std::max(0, ui::twips::fromPixelsX(MSFG->width()) - 320);
    for (int c = 0; c < MSFG->Cols(); ++c)
        MSFG->setColWidth(c, c < 7 ? int(painelLarguras[c] * util) : 0);
}

void frmControleObras::estadoRetencao()
{
    const db::Value retencao = m_ficha ? m_ficha->valor(FichaObra::RetencaoObraEmCurso) : db::Value();
    // -1 stands for no record or a Null rate; it matches neither 5 nor 10, so the three boxes end
    // up unticked and both amounts hidden.
    const double taxa = retencao.isNull() ? -1 : retencao.toDouble();
    Check6->setChecked(taxa == 5 || taxa == 10);
    Option1->setChecked(taxa == 5);
    Option2->setChecked(taxa == 10);
    Option1->setEnabled(Check6->isChecked());
    Option2->setEnabled(Check6->isChecked());
    Text15->setVisible(taxa == 5);
    Text16->setVisible(taxa == 10);
    // Saving compares with this: a stored Null or an odd rate is not rewritten unless changed.
    const std::optional<int> escolhida = taxaRetencao();
    m_taxaCarregada = escolhida ? *escolhida : -1;
}

void frmControleObras::mostraTotal()
{
    qint64 centimos = m_totalGarantias;
    // m_totalGarantias is in cents and m_retencao in whole units, hence the factor 100: guarantees
    // of 125050 cents and a retention of 300 give 155050, shown as 1550.50. A retention that could
    // not be computed is left out, and the guarantees stand alone.
    if (Check6->isChecked() && (Option1->isChecked() || Option2->isChecked()) && m_retencao)
        centimos += *m_retencao * 100;
    Label20->setText(Linguagens2::Traduz(8469) + FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(centimos, 2), 2));
}

void frmControleObras::CarregaGarantias()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MSFG->setRedraw(false);
    // Emptied before the read, so that without the right, without a database or after a failed
    // read the former rows do not linger.
    m_garantias.clear();
    // Without the right the list stays empty and the tab says why.
    const std::optional<Direitos::Concedido> direito = direitoGarantias();
    MSFG->setToolTip(direito ? QString() : Linguagens2::Traduz(kObrasSemDireitoGarantias));
    const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
    if (direito && !caminho.isEmpty() && BasesFirma::Existe(caminho)) {
        try {
            db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
            m_garantias = GarantiasObra::Lista(base, CODIGOOBRA, *direito);
        } catch (const std::exception &e) {
            qWarning() << "frmControleObras: the guarantees could not be read:" << e.what();
        }
    }
    MSFG->setRows(1);
    const auto texto = [](const db::Value &v) { return v.isNull() ? QString() : v.toText(); };
    const auto montante = [](const db::Value &v) { return v.isNull() ? QString() : FuncoesPublicas::FormataNumero(v.toDouble(), 2); };
    // Rows are added in the order of m_garantias, one each, because MSFG_DblClick finds the
    // guarantee by its row position. Sorting or filtering the grid alone would open the wrong one.
    for (const GarantiasObra::Garantia &g : m_garantias)
        MSFG->AddItem(std::vector<QString>{QString::number(g.id), texto(g.numero), texto(g.entidade),
                                           g.data.isNull() ? QString() : FichaObraTexto::MostraData(g.data.toDate().date()),
                                           texto(g.obra), montante(g.valorInicial), montante(g.valorAtual)});
    // Held without the retention: mostraTotal adds that for display only, and Check3_Click tests
    // the guarantees by themselves.
    m_totalGarantias = GarantiasObra::TotalEmAbertoCentimos(m_garantias);
    larguraColunas();
    MSFG->setRedraw(true);
    mostraTotal();
    QApplication::restoreOverrideCursor();
}

void frmControleObras::CalculaRetencao()
{
    const int taxa = Option1->isChecked() ? 5 : Option2->isChecked() ? 10 : 0;
    LabelRetencao->hide();
    // Zero means no retention is due, while an empty value means it could not be computed. With no
    // rate chosen the zero stays and only the total is refreshed.
    m_retencao = 0;
    if (taxa > 0) {
        // The invoicing total is read once per opening, and not at all when the caller knows it.
        double total = valorfaturacao;
        QString falha;
        // Zero counts as not yet known, so a work whose invoicing really is 0 is read again at
        // each computation.
        if (total == 0) {
            // The cheap checks come first, so that a folder not set, a folder out of reach and a
            // failed read each give their own reason. The read itself needs both the company
            // folder and the cost-control database.
            if (PastaDadosEmpresa.trimmed().isEmpty()) {
                falha = Linguagens2::Traduz(kPastaEmpresaPorDefinir);
            } else if (!FuncoesPublicas::VerificaAcessoPasta(fs::pathInFolder(PastaDadosEmpresa, QStringLiteral("stk01.dbf")))) {
                falha = Linguagens2::Traduz(kPastaEmpresaEmFalta).arg(QDir::toNativeSeparators(PastaDadosEmpresa));
            } else {
                try {
                    db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
                    total = GarantiasObra::Faturacao(PastaDadosEmpresa, base, CODIGOOBRA);
                } catch (const xbase::Error &e) {
                    falha = TabelasExternas::DescreveErro(e);
                } catch (const std::exception &e) {
                    qWarning() << "frmControleObras: the invoicing total could not be read:" << e.what();
                    falha = Linguagens2::Traduz(kBaseNaoLida).arg(QDir::toNativeSeparators(BaseControlo::CaminhoFicheiro(PastaControlo)));
                }
            }
        }
        if (!falha.isEmpty()) {
            // A retention of 0 would read as computed: the amounts stay empty and the next
            // computation reads again.
            m_retencao.reset();
            valorfaturacao = 0;
            Text15->clear();
            Text16->clear();
            LabelRetencao->setText(Linguagens2::Traduz(kRetencaoSemLeitura) + QStringLiteral("\n") + falha);
            LabelRetencao->show();
        } else {
            // An invoiced total of 20000 at 5 % gives 1000: Text15 shows it without decimals,
            // m_retencao holds 1000, and mostraTotal adds 100000 cents.
            const double retencao = total * (taxa == 5 ? 0.05 : 0.1);
            (taxa == 5 ? Text15 : Text16)->setText(FuncoesPublicas::FormataNumero(retencao, 0));
            m_retencao = FuncoesPublicas::EmUnidades(retencao, 0).value_or(0);
            // Kept so that switching between 5 % and 10 % reads nothing again; it is also the
            // figure the caller finds after the window closes.
            valorfaturacao = total;
        }
    }
    mostraTotal();
}

void frmControleObras::ContaReclamacoes()
{
    const db::Value ref = m_ficha ? m_ficha->valor(FichaObra::Ref) : db::Value();
    const std::optional<Direitos::Concedido> direito = direitoGarantias();
    // Without a reference or the guarantees right nothing is looked up and the button keeps its
    // plain caption.
    const int n = ref.isNull() || !direito ? 0 : GarantiasObra::ContaReclamacoes(PastaControlo, QString::number(ref.toLong()), *direito);
    if (n > 0)
        reclamacoes->setCaption(Linguagens2::Traduz(8451) + QStringLiteral(" (%1)").arg(n));
}

void frmControleObras::Check3_Click()
{
    // A work cannot be marked finished while its guarantees have an open total; the tick is taken
    // back after the message. The retention plays no part here.
    if (Check3->isChecked() && m_totalGarantias != 0) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(8470), MsgBoxCentrada::Ok);
        Check3->setChecked(false);
    }
}

void frmControleObras::Check6_Click()
{
    const bool emCurso = Check6->isChecked();
    Option1->setEnabled(emCurso);
    Option2->setEnabled(emCurso);
    // The chosen rate stays selected though disabled; mostraTotal ignores it while Check6 is
    // unticked. Reloading the list also refreshes the total, which drops the retention.
    if (!emCurso) {
        Text15->hide();
        Text16->hide();
        LabelRetencao->hide();
        CarregaGarantias();
        return;
    }
    // Ticking again brings back the amount box of the rate still selected, if there is one, before
    // the retention is computed anew.
    Text15->setVisible(Option1->isChecked());
    Text16->setVisible(Option2->isChecked());
    CalculaRetencao();
}

void frmControleObras::Option1_Click()
{
    Text15->show();
    Text16->hide();
    CalculaRetencao();
}

void frmControleObras::Option2_Click()
{
    Text15->hide();
    Text16->show();
    CalculaRetencao();
}

void frmControleObras::abreGarantia(qint64 id, int linha)
{
    const QString nome = QStringLiteral("frmGarantiasEditar");
    // The right is asked for at each opening, so both a new guarantee and a double-clicked one
    // pass through this check.
    if (!WindowRegistry::isRegistered(nome) || !direitoGarantias())
        return;
    const int ultima = MSFG->Cols() - 1;
    MSFG->setBackColorSel(kCorEmEdicao);
    // The row may be the heading or none at all when a guarantee is being inserted; then the
    // selection is left where it is.
    if (linha >= MSFG->FixedRows() && linha < MSFG->Rows())
        MSFG->select(linha, 0, linha, ultima);
    std::unique_ptr<ChildWindow> editor(WindowRegistry::create(nome));
    if (editor) {
        // The unique_ptr owns the editor. Deletion on close would destroy it a second time when
        // the pointer is reset.
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        // Id and obra have to be set before runModal, which returns only once the editor has
        // closed.
        editor->setProperty("Id", id);
        editor->setProperty("obra", CODIGOOBRA);
        ui::dialogHost().runModal(*editor);
    }
    editor.reset();
    // Listed again however the editor was closed. The number of rows may have changed, so the row
    // is checked once more before it is selected.
    CarregaGarantias();
    if (linha >= MSFG->FixedRows() && linha < MSFG->Rows())
        MSFG->select(linha, 0, linha, ultima);
    MSFG->setBackColorSel(kCorDepois);
}

void frmControleObras::Inserir_Click()
{
    // The editor stores the new guarantee itself; cancelled, it leaves none behind.
    abreGarantia(0, MSFG->Row());
}

void frmControleObras::MSFG_DblClick()
{
    const int linha = MSFG->Row();
    // Inserir being enabled doubles as the permission to edit. The row limits keep out the heading
    // and any row without a guarantee behind it.
    if (!Inserir->isEnabled() || linha < MSFG->FixedRows() || linha - MSFG->FixedRows() >= int(m_garantias.size()))
        return;
    // With one heading row, grid row 3 is m_garantias[2]. The Id is passed by value, since
    // abreGarantia refills the vector.
    abreGarantia(m_garantias[std::size_t(linha - MSFG->FixedRows())].id, linha);
}

void frmControleObras::reclamacoes_Click()
{
    const QString nome = QStringLiteral("frmControleR2");
    if (!WindowRegistry::isRegistered(nome))
        return;
    const db::Value ref = m_ficha ? m_ficha->valor(FichaObra::Ref) : db::Value();
    std::unique_ptr<ChildWindow> janela(WindowRegistry::create(nome));
    if (janela) {
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        // A work without a reference passes an empty text rather than 0, which would read as a
        // real reference.
        janela->setProperty("obraref", ref.isNull() ? QString() : QString::number(ref.toLong()));
        janela->setProperty("obra", CODIGOOBRA);
        ui::dialogHost().runModal(*janela);
    }
    MSFG->setBackColorSel(kCorDepois);
}
