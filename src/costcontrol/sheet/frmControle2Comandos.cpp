// The cost sheet's commands: its row commands (folder, documents, supply editor), the pop-up menu
// that offers them, and the buttons that open the work's other windows.

#include "costcontrol/sheet/frmControle2.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasAtraso.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/grid/PopUp.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/ConferenciaFaturas.h"
#include "costcontrol/data/PastasFornecimentos.h"
#include "costcontrol/data/SelecoesControlo.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/db/Recordset.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QMenu>
#include <QPointer>

#include <exception>

using namespace FolhaCustos;

namespace {

// The work's record, read for one command; none when it is not there or cannot be read.
std::optional<db::Recordset> comandosObra(const QString &obra)
{
    // A missing record and a failed read both come back as no value, so callers test the optional
    // only. The failure goes to the log, without a message to the user.
    try {
        db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
        db::Recordset r = SelecoesControlo::Obra(base, obra);
        if (!r.eof())
            return r;
    } catch (const std::exception &erro) {
        qWarning() << "frmControle2: the record of work" << obra << "could not be read:" << erro.what();
    }
    return std::nullopt;
}

// Takes null, because the supply editor may already have deleted itself by the time its caller
// closes it.
void comandosFecha(ChildWindow *janela)
{
    if (janela)
        janela->close();
}

} // namespace

ChildWindow *frmControle2::CriaJanela(const QString &forma)
{
    // An unregistered name is turned away before ObraActual is written, so a refused command
    // leaves the current work as it was.
    if (!WindowRegistry::isRegistered(forma)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return nullptr;
    }
    // The other window reads the current work: this sheet's.
    ObraActual = m_obra;
    return WindowRegistry::create(forma);
}

// The supply travels to the editor as properties set by name, and its supplier through the global
// NumeroDocumento, which is read back after the modal run. With supplier 12 on the row, 12 coming
// back rereads that row alone, while 15 rereads the whole sheet. Nothing is reread when the editor
// cannot be created.
void frmControle2::AbreEditorFornecimento(bool novo)
{
    // The row number is kept from before the modal run, so the later refresh does not depend on
    // where the selection is by then.
    const int r = MSFG->Row();
    const Linha *l = LinhaGrelha(r);
    const bool deFornecedor = l && l->lado() == QLatin1String("F");
    // Only a supplier's or supply's row is a supply to edit; a client's never is.
    if (!novo && !deFornecedor)
        return;
    // Zero stands for no supplier: a new supply started from a client's row or from the header, or
    // a row that has no supplier yet.
    const qint64 fornecedor = deFornecedor ? l->fornecedor : 0;
    // The editor closes itself, and goes, once it has issued its order note.
    const QPointer<ChildWindow> editor = CriaJanela(QStringLiteral("frmControleForn"));
    if (!editor)
        return;
    editor->setProperty("obra", m_obra);
    editor->setProperty("NomeObra", NomeObra);
    editor->setProperty("dirobra", dirobra);
    // l can be null here when a new supply is started with no sheet row current, hence the test
    // before it is read.
    editor->setProperty("FornecimentoFacturado", l && l->debito.has_value());
    editor->setProperty("NovoFornecimento", novo);
    editor->setProperty("FORNECIMENTO", novo ? QString() : l->fornecimento);
    editor->setProperty("Fornecedor", novo ? QString() : l->nome);
    // Without an order number on the row, or without a supplier's row at all, the editor starts
    // from 1.
    editor->setProperty("NEncomenda", deFornecedor && l->encomenda ? *l->encomenda : qint64(1));
    NumeroDocumento = int(fornecedor);
    ui::dialogHost().runModal(*editor);
    // The QPointer is null if the editor deleted itself while it ran; that counts as not deleted
    // supply, and the property is not read.
    const bool eliminado = editor && editor->property("FornecimentoFoiEliminado").toBool();
    const qint64 escolhido = NumeroDocumento;
    comandosFecha(editor);
    // A deleted supply has no row left to refresh, so this case comes before the single-row path.
    if (eliminado) {
        Actualizar();
        return;
    }
    if (novo)
        return;
    // A row without a supplier, or one whose supply went to another supplier, is in another
    // place now: the sheet is read again.
    if (fornecedor == 0 || escolhido != fornecedor) {
        Actualizar();
        return;
    }
    RefrescaLinha(r);
}

// Rereads one supply into m_folha, then repaints its row and the gain caption, which depends on
// the whole sheet. After a failed read the user is told and the row is still repainted from what
// m_folha holds. Grid row 1 is sheet row 0, the header taking grid row 0; LinhaFolha makes that
// shift.
void frmControle2::RefrescaLinha(int linha)
{
    try {
        RefrescaFornecimento(m_folha, pedido(), LinhaFolha(linha));
    } catch (const std::exception &erro) {
        qWarning() << "frmControle2: a row of" << m_obra << "could not be read again:" << erro.what();
        const Linha *l = LinhaGrelha(linha);
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(6164).arg(l ? l->nome : QString(), DescreveFalha(erro, PastaControlo)), MsgBoxCentrada::Aviso);
    }
    MostraLinha(linha);
    LabelVGN->setText(LegendaVGN(m_folha));
}

void frmControle2::EditarFornecimento(int numerolinha, int numerocoluna)
{
    Q_UNUSED(numerocoluna);
    const Linha *l = LinhaGrelha(numerolinha);
    if (!l || l->lado().isEmpty())
        return;
    // The name is read again before the editor opens because AbreEditorFornecimento hands NomeObra
    // on to it.
    ObtemNomeObra();
    AbreEditorFornecimento(false);
}

void frmControle2::ObtemNomeObra()
{
    // When the record cannot be had, the name already held stays.
    if (const std::optional<db::Recordset> r = comandosObra(m_obra))
        NomeObra = r->value(QStringLiteral("NomeObra")).toText();
}

// Shows the documents of the row's client or supplier in a modal window. The entity goes in
// through the globals NumeroDocumento and TipoEntidadeDocumento, so both must be set before
// runModal. Rows whose lado() is empty are left alone.
void frmControle2::Faturacao(int numerolinha, int numerocoluna)
{
    const Linha *l = LinhaGrelha(numerolinha);
    if (!l || l->lado().isEmpty())
        return;
    // Copied before the modal run, so that the row pointer is not needed once the window has
    // returned.
    const bool cliente = l->tipo == Tipo::Cliente;
    ChildWindow *documentos = CriaJanela(QStringLiteral("frmControle3"));
    if (!documentos)
        return;
    // The earlier redraw state is put back at the end instead of forcing it on, so a caller that
    // had drawing suspended keeps it so.
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    NumeroDocumento = l->codigo.toInt();
    TipoEntidadeDocumento = l->lado();
    documentos->setWindowTitle(l->nome);
    MSFG->setCol(numerocoluna);
    ui::dialogHost().runModal(*documentos);
    // Read before the window is closed, since closing may delete it.
    const bool conferidos = documentos->property("Confer").toBool();
    comandosFecha(documentos);
    // A client's documents leave the row as it was: no supply is the client's.
    if (!cliente) {
        // The mark goes into m_folha before RefrescaLinha, which repaints the row from there.
        MarcaConferido(m_folha, LinhaFolha(numerolinha), conferidos);
        RefrescaLinha(numerolinha);
    }
    MSFG->setRedraw(redraw);
}

void frmControle2::AbrePasta(int numerolinha, int numerocoluna)
{
    const Linha *l = LinhaGrelha(numerolinha);
    if (!l || l->lado().isEmpty())
        return;
    // The global is filled from the settings on each call, so a works folder changed there is used
    // at once by the search below.
    PastaObras = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaObras"));
    const PastasFornecimentos::Resultado r = PastasFornecimentos::Procura(PastaObras, m_obra, l->fornecimento);
    switch (r.estado) {
    case PastasFornecimentos::Estado::Encontrada:
        if (!shell::openFolder(r.pasta))
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(6166).arg(QDir::toNativeSeparators(r.pasta)), MsgBoxCentrada::Aviso);
        break;
    case PastasFornecimentos::Estado::SemMarcador:
        MsgBoxCentrada::MostraMensagem(PastasFornecimentos::MensagemSemMarcador(m_obra), MsgBoxCentrada::Ok);
        break;
    case PastasFornecimentos::Estado::CaminhoInvalido:
        MsgBoxCentrada::MostraMensagem(PastasFornecimentos::MensagemCaminhoInvalido(), MsgBoxCentrada::Ok);
        break;
    // No folder matches the supply: nothing is opened and no message appears.
    case PastasFornecimentos::Estado::SemCorrespondencia: break;
    }
    MSFG->setCol(numerocoluna);
    MSFG->setRedraw(true);
}

void frmControle2::MostraMenuFolha()
{
    // As in every grid of the program, the row under the pointer is the one the menu acts on.
    const int linha = MSFG->MouseRow(), coluna = MSFG->MouseCol();
    // With the pointer on the header or outside the cells the selection stays, and the commands
    // act on the row that was already current.
    if (linha >= MSFG->FixedRows() && linha < MSFG->Rows() && coluna >= 0 && coluna < MSFG->Cols())
        MSFG->select(linha, coluna, linha, coluna);
    QMenu menu(this);
    menu.setToolTipsVisible(true);
    // Passing a form name ties the item to that window: while it is not registered the item is
    // shown disabled, with the reason as its tooltip. A null name, as for the folder command,
    // leaves the item enabled.
    const auto item = [&menu](const char *nome, const QString &legenda, const char *forma) {
        QAction *a = menu.addAction(legenda);
        a->setObjectName(QString::fromLatin1(nome));
        if (forma && !WindowRegistry::isRegistered(QString::fromLatin1(forma))) {
            a->setEnabled(false);
            a->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
        }
        return a;
    };
    QAction *pasta = item("mnuabrepasta", Linguagens2::Traduz(8049), nullptr);
    QAction *faturacao = item("mnufaturacao", Linguagens2::Traduz(586), "frmControle3");
    QAction *editar = item("mnueditarfornecimentos", Linguagens2::Traduz(15041), "frmControleForn");
    QAction *escolhida = PopUp::Executa(menu);
    // Read after the menu closes, from the selection made above. If no item was chosen none of the
    // branches match and nothing runs.
    const int r = MSFG->Row(), c = MSFG->Col();
    if (escolhida == pasta)
        AbrePasta(r, c);
    else if (escolhida == faturacao)
        Faturacao(r, c);
    else if (escolhida == editar)
        EditarFornecimento(r, c);
}

// A record that could not be read also gives an empty link, so callers treat it as a work without
// a plan.
QString frmControle2::LePlano()
{
    if (const std::optional<db::Recordset> r = comandosObra(m_obra))
        return r->value(QStringLiteral("linkproject")).toText();
    return {};
}

bool frmControle2::PlanoAceite(const QString &ligacao)
{
    if (PastasFornecimentos::LigacaoAceite(ligacao))
        return true;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(6165).arg(ligacao), MsgBoxCentrada::Aviso);
    return false;
}

void frmControle2::NovoFornecimento_Click()
{
    AbreEditorFornecimento(true);
}

void frmControle2::ListaFornec_Click()
{
    if (ChildWindow *lista = CriaJanela(QStringLiteral("frmControleListaFornec"))) {
        ui::dialogHost().runModal(*lista);
        comandosFecha(lista);
    }
}

void frmControle2::Acoes_Click()
{
    if (ChildWindow *tarefas = CriaJanela(QStringLiteral("frmControleComprasAcoes"))) {
        tarefas->setProperty("obra", m_obra);
        tarefas->setProperty("dirobra", dirobra);
        WindowRegistry::show(tarefas);
    }
}

// The link is checked before any window is created. A refused one ends the command and leaves
// m_link unchanged; an empty one goes on with the m_link already held.
void frmControle2::Planosemanal_Click()
{
    const QString ligacao = LePlano();
    if (!ligacao.isEmpty()) {
        if (!PlanoAceite(ligacao))
            return;
        m_link = ligacao;
    }
    if (ChildWindow *plano = CriaJanela(QStringLiteral("frmPlanoSemanal"))) {
        // If no plan path can be made from the link, the window gets the works folder itself.
        plano->setProperty("link", PastasFornecimentos::CaminhoPlano(PastaObras, m_link).value_or(PastaObras));
        plano->setProperty("dirobra", dirobra);
        WindowRegistry::show(plano);
    }
}

// Unlike the weekly plan, this passes the record's link as it is and does not touch m_link; with
// no link the property is not set at all.
void frmControle2::UserControl11_Click()
{
    const QString ligacao = LePlano();
    if (!ligacao.isEmpty() && !PlanoAceite(ligacao))
        return;
    if (ChildWindow *painel = CriaJanela(QStringLiteral("frmControleCompras"))) {
        if (!ligacao.isEmpty())
            painel->setProperty("link", ligacao);
        painel->setProperty("CODIGOOBRA", m_obra);
        // Held through a QPointer, so an entry turns null by itself when the user closes a
        // dashboard and it is deleted.
        m_paineis.append(painel);
        WindowRegistry::show(painel);
    }
}

void frmControle2::ValoresMensais_Click()
{
    if (ChildWindow *mensal = CriaJanela(QStringLiteral("frmControleMensal"))) {
        mensal->setWindowTitle(m_obra);
        WindowRegistry::show(mensal);
    }
}

void frmControle2::VGNu_Click()
{
    if (ChildWindow *vgn = CriaJanela(QStringLiteral("frmControlefornecVGNObra"))) {
        vgn->setProperty("estaobra", m_obra);
        WindowRegistry::show(vgn);
    }
}

// The global is set before the window is created, so it is already in place while the window is
// being built.
void frmControle2::procedimento_Click()
{
    NomeProcedimento = QStringLiteral("compras");
    if (ChildWindow *janela = CriaJanela(QStringLiteral("frmProcedimento")))
        WindowRegistry::show(janela);
}

void frmControle2::ActualizarFicheiroConferencias()
{
    const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
    try {
        // Opened through Abre and not read-only as in comandosObra, because check rows are added
        // here.
        db::Database base = BaseControlo::Abre(PastaControlo);
        const ConferenciaFaturas::Actualizacao a = ConferenciaFaturas::ActualizaConferencias(base, PastaDadosEmpresa, m_obra);
        // Refused entries do not count as a failure: they are listed in one message, together with
        // the width allowed for an identifier.
        if (!a.recusadas.isEmpty())
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(6182)
                                               .arg(QString::number(ConferenciaFaturas::LarguraId), a.recusadas.join(QStringLiteral(", "))),
                                           MsgBoxCentrada::Aviso);
    } catch (const std::exception &erro) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(6183).arg(m_obra, FolhaCustos::DescreveFalha(erro, PastaControlo)), MsgBoxCentrada::Aviso);
    }
}

// Registration is tested first so that no rows are written for a list that cannot be shown;
// CriaJanela then tells the user.
void frmControle2::Conf_Click()
{
    // The postings of this work get their check rows first, so that the list shows them.
    if (WindowRegistry::isRegistered(QStringLiteral("frmControle5")))
        ActualizarFicheiroConferencias();
    if (ChildWindow *janela = CriaJanela(QStringLiteral("frmControle5")))
        WindowRegistry::show(janela);
}

void frmControle2::ComandoAtraso_Click()
{
    FuncoesPublicas::MostraResumoAtraso(m_obra);
}

// The filter takes effect through a full reread of the sheet, not by hiding rows.
void frmControle2::ApenasConferencia_Click()
{
    Actualizar();
}
