// Inserting components into the article's composition through the two pickers.

#include "budget/composition/frmArtgActvRec.h"

#include "budget/pickers/EscolhaSeletor.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QLabel>

void frmArtgActvRec::InserirRec_Click()
{
    // The write check sits in these click handlers and not in Insere, so code that calls
    // InserirRecurso or InserirActividade directly must have made it already.
    if (DeMapaComparativo || !PodeEscrever())
        return;
    InserirRecurso(false);
}

void frmArtgActvRec::InserirActv_Click()
{
    if (DeMapaComparativo || !PodeEscrever())
        return;
    InserirActividade(false);
}

void frmArtgActvRec::InserirRecurso(bool inserirnovo)
{
    Insere(false, inserirnovo);
}

void frmArtgActvRec::InserirActividade(bool inserirnovo)
{
    Insere(true, inserirnovo);
}

// Goes through the click handlers so that their checks apply here too. Values 5 and 6 act only
// while the grid holds at most its header row, that is, on an empty composition.
void frmArtgActvRec::ExecutaInstrucao()
{
    if (instrucao == 1 || instrucao == 2)
        InserirActv_Click();
    else if (instrucao == 3 || instrucao == 4)
        InserirRec_Click();
    else if (instrucao == 5 && MSFG->Rows() <= 1)
        CriarSub_Click();
    else if (instrucao == 6 && MSFG->Rows() <= 1)
        criarMat_Click();
}

void frmArtgActvRec::Insere(bool actividades, bool inserirnovo)
{
    QVariantMap membros{{QStringLiteral("grupoi"), grupoi},
                        {QStringLiteral("NomeBase"), CaminhoOrcamento},
                        {QStringLiteral("TMais"), TMais},
                        {QStringLiteral("inserirnovo"), inserirnovo},
                        {QStringLiteral("nomeartigo"), LabelT->text()},
                        {QStringLiteral("ACarregar"), true}};
    // The pending instruction goes only to the picker of its own kind: 1 and 2 with activities, 3
    // and 4 with resources. It is cleared in either case, so a later insertion does not carry it
    // again.
    if ((actividades && (instrucao == 1 || instrucao == 2)) || (!actividades && (instrucao == 3 || instrucao == 4)))
        membros.insert(QStringLiteral("instrucao"), instrucao);
    instrucao = 0;
    // The editor does not repaint under the picker.
    setUpdatesEnabled(false);
    const EscolhaSeletor::Escolha escolha =
        EscolhaSeletor::Abre(QLatin1String(actividades ? "frmInserirActividades" : "frmInserirRecursos"), membros);
    setUpdatesEnabled(true);
    // Cleared before the empty check, so that a picker closed without a choice does not leave the
    // ID of an earlier insertion.
    IdInserido = 0;
    if (escolha.itens.empty())
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString ligacoes = Tabela(actividades ? "ArtgActividades" : "ArtgRecursos");
    const QString campo = QLatin1String(actividades ? "Actividade" : "Recurso");
    const QString quantidade = QLatin1String(actividades ? "QuantidadeActividade" : "QuantidadeRecurso");
    bool alterou = false;
    for (const EscolhaSeletor::Item &item : escolha.itens) {
        try {
            // Each component is one transaction: its copy from the price database with its link.
            db::Transaction t(DbOrcamento);
            IdInserido = EscolhaSeletor::IdNoOrcamento(item, actividades, escolha.daBaseDados, ConjuntoTabelas());
            // A component copied from the price database changes the budget even when its link
            // turns out to exist already.
            alterou = alterou || escolha.daBaseDados;
            // The file's links count, those made earlier in this visit too.
            const qint64 existentes = DbOrcamento
                                          .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Artigo = ? AND %2 = ?").arg(ligacoes, campo),
                                                  {estenumeroartigo, IdInserido})
                                          .toLong();
            if (existentes > 0) {
                // The commit keeps what IdNoOrcamento wrote and comes before the message, so no
                // transaction stays open while the user reads it. IdInserido keeps the existing
                // component's ID.
                t.commit();
                MsgBoxCentrada::MostraMensagem(QLatin1Char('\'') + item.nome + QStringLiteral("' ")
                                                   + Linguagens2::Traduz(actividades ? 1051 : 4035),
                                               MsgBoxCentrada::Aviso);
                continue;
            }
            DbOrcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Artigo, %2, %3) VALUES (?, ?, 1)").arg(ligacoes, campo, quantidade),
                                {estenumeroartigo, IdInserido});
            t.commit();
            alterou = true;
        } catch (const std::exception &erro) {
            // The wait cursor is lifted for the message and set again, so that the single restore
            // after the loop still has one to remove. Components committed before the failure
            // stay; the remaining ones are not tried.
            QApplication::restoreOverrideCursor();
            EscolhaSeletor::MostraFalhaCopia("frmArtgActvRec", erro);
            IdInserido = 0;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            break;
        }
    }
    QApplication::restoreOverrideCursor();
    // If the only choice was already linked, alterou is false but IdInserido is positive, so its
    // row is still selected. A failure on the first component of the budget itself leaves false
    // and 0, and the grid is not reloaded.
    if (!alterou && IdInserido <= 0)
        return;
    CarregaFlexGrid();
    // The last component chosen, new or already there, is where the user types its quantity.
    SeleccionaQuantidade(IdInserido, actividades);
    MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

void frmArtgActvRec::SeleccionaQuantidade(qint64 componente, bool actividade)
{
    // Row 0 is the header, and linha(r) may be null for a row without a component. The kind is
    // compared along with the ID because activities and resources live in separate tables, where
    // the same ID can occur in both. Without a match the selection stays as it was.
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const MotorPrecos::LinhaActividade *l = linha(r);
        if (l && l->actividade == actividade && l->componente == componente) {
            MSFG->select(r, ColQuantidade, r, ColQuantidade);
            MSFG->showCell(r, ColQuantidade);
            return;
        }
    }
}
