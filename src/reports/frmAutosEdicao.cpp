#include "reports/frmAutos.h"

#include "common/CommandB.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "reports/GrelhaAutos.h"
#include "reports/TabelaAutos.h"

#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>

namespace {


const QString &frmAutosTabela()
{
    static const QString artigos = QStringLiteral("Artigos");
    return artigos;
}

} // namespace

bool frmAutos::RecusaEscrita() const
{
    if (!m_soLeitura)
        return false;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5746), MsgBoxCentrada::Informacao);
    return true;
}

db::Database &frmAutos::BaseLinhas()
{
    return DbAutos;
}

bool frmAutos::LeLinhaGuardada(LinhaAuto &linha) const
{
    return DbAutos.isOpen() && LinhasAutos::LeLinhaFicheiro(DbAutos, linha);
}

bool frmAutos::registar(int linha, int coluna)
{
    if (linha > 0 && coluna > 0) {
        LinhaEdicao = linha;
        ColunaEdicao = coluna;
    }
    TXT->hide();
    return GravaCelula(LinhaEdicao, ColunaEdicao, TXT->text());
}

bool frmAutos::GravaCelula(int r, int c, const QString &texto)
{
    const int i = linhaIndice(r);
    if (!m_carregada || i < 0 || RecusaEscrita())
        return false;
    const bool colunaDeAuto = c == GrelhaAutos::ColAuto || c == GrelhaAutos::ColPercentagem;
    if (colunaDeAuto && !GrelhaAutos::ConfirmaAlteracaoAuto(m_ultimoAuto, m_auto, AlteracaoAutoConfirmada))
        return false;
    LinhaAuto &l = m_linhas[std::size_t(i)];
    const std::optional<GrelhaAutos::Escrita> escrita = GrelhaAutos::EscritaDaCelula(c, texto, l, m_auto);
    if (!escrita)
        return false;
    if (escrita->campo.isEmpty())
        return true;
    db::SaveResult resultado;
    const bool mudadoPorOutro = MudadoPorOutro();
    try {
        GrelhaAutos::Carga carga(*MSFG);
        // Only while the field still holds what this window read: another window on the same
        // file may have measured it meanwhile.
        resultado = LinhasAutos::GravaLida(DbAutos, frmAutosTabela(), l, escrita->campo, escrita->valor);
    } catch (const std::exception &e) {
        qWarning() << "frmAutos: the line" << l.id << "could not be written:" << e.what();
        FalhaGravacao(r);
        return false;
    }
    if (!AvisaGravacao(resultado, r))
        return false;
    const int ultimoDaLinha = l.ultimoAutoPreenchido();
    const LinhasAutos::Somas parteAntes = LinhasAutos::ParteLinha(l, m_auto);
    GrelhaAutos::AplicaEscrita(l, c, escrita->valor, m_auto);
    // The legends name the reports the figures cover: a write raises the last report, and one
    // that empties the line that held it looks again for the file's last.
    const int ultimoAgora = l.ultimoAutoPreenchido();
    if (ultimoAgora >= m_ultimoAuto)
        m_ultimoAuto = ultimoAgora;
    else if (ultimoDaLinha == m_ultimoAuto)
        m_ultimoAuto = LinhasAutos::UltimoAutoPreenchido(m_linhas);
    UltimoAuto = m_ultimoAuto;
    PreencheLinha(r);
    if (c == GrelhaAutos::ColDescricao) {
        FuncoesPublicas::AjustaAlturaLinhas(*MSFG, GrelhaAutos::ColDescricao, *Label, &m_alturas);
        MSFG->setRowHeight(0, 0);
        MSFG->setRowHeight(1, 0);
        DesenhaMoldura();
    }
    if (c == GrelhaAutos::ColQuantidade || c == GrelhaAutos::ColPrecoUnitario || colunaDeAuto)
        AjustaTotais(parteAntes, l);
    if (c == GrelhaAutos::ColAuto && UltimaTeclaEdicao == ui::vbKeyDown)
        GrelhaAutos::SaltaLinhasSemValor(*MSFG);
    LinhaAnterior = MSFG->Row();
    DepoisDeGravar(mudadoPorOutro);
    return true;
}

void frmAutos::NovoArtigo_Click()
{
    if (!m_carregada || RecusaEscrita())
        return;
    LinhaAuto nova;
    try {
        // After the highest Ordem of the file, hidden lines too, at the level of the last line.
        nova = LinhasAutos::AcrescentaLinha(DbAutos, frmAutosTabela(), m_linhas.empty() ? 0 : m_linhas.back().capitulo,
                                            TabelaAutos::MaximoAutos);
    } catch (const std::exception &e) {
        qWarning() << "frmAutos: a line could not be added:" << e.what();
        FalhaGravacao(-1);
        return;
    }
    // The new line shows at the end until the next reload, whatever the filter.
    CarregarDados->hide();
    MostraLinhaNova(nova);
}

void frmAutos::InserirArtigo_Click()
{
    if (!m_carregada || RecusaEscrita())
        return;
    InsereLinhaActual(DbAutos, frmAutosTabela());
}

void frmAutos::Remover_Click()
{
    if (!m_carregada || !linha(MSFG->Row()) || RecusaEscrita())
        return;
    RemoveLinhaActual(DbAutos, frmAutosTabela());
}
