#include "reports/frmAutos2.h"

#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "reports/GrelhaAutos.h"
#include "reports/TabelaAutos.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <cmath>

namespace {

// Holds ACarregarGrelha set while a row is written (no selection frame meanwhile).
class AutosGravacaoCarga
{
public:
    AutosGravacaoCarga() : m_antes(ACarregarGrelha) { ACarregarGrelha = true; }
    ~AutosGravacaoCarga() { ACarregarGrelha = m_antes; }
    AutosGravacaoCarga(const AutosGravacaoCarga &) = delete;
    AutosGravacaoCarga &operator=(const AutosGravacaoCarga &) = delete;

private:
    bool m_antes;
};

} // namespace

bool frmAutos2::registar(int linha, int coluna)
{
    if (linha > 0 && coluna > 0) {
        LinhaEdicao = linha;
        ColunaEdicao = coluna;
    }
    TXT->hide();
    return GravaCelula(LinhaEdicao, ColunaEdicao, TXT->text());
}

db::Database &frmAutos2::BaseLinhas()
{
    return DbOrcamento;
}

bool frmAutos2::LeLinhaGuardada(LinhaAuto &linha) const
{
    return TabelaAutos::TabelaValida(DbOrcamento, m_tabela) && LinhasAutos::LeLinha(DbOrcamento, m_tabela, linha);
}

db::SaveResult frmAutos2::GravaCampo(const LinhaAuto &l, const QString &campo, const db::Value &valor)
{
    return LinhasAutos::GravaLida(DbOrcamento, m_tabela, l, campo, valor);
}

bool frmAutos2::GravaCelula(int r, int c, const QString &texto)
{
    const int i = linhaIndice(r);
    if (i < 0)
        return false;
    if (RecusaEscrita())
        return false;
    const int n = HScroll1->value();
    const bool colunaDeAuto = c == ColAuto || c == ColPercentagem;
    if (colunaDeAuto && !GrelhaAutos::ConfirmaAlteracaoAuto(UltimoAutoPreenchido, n, AlteracaoAutoConfirmada))
        return false;

    LinhaAuto &l = m_linhas[std::size_t(i)];
    const std::optional<GrelhaAutos::Escrita> escrita = GrelhaAutos::EscritaDaCelula(c, texto, l, n);
    if (!escrita)
        return false;
    if (escrita->campo.isEmpty())
        return true;
    const QString &campo = escrita->campo;
    const db::Value &valor = escrita->valor;

    AutosGravacaoCarga carga;
    db::SaveResult resultado;
    const bool mudadoPorOutro = MudadoPorOutro();
    try {
        if (m_autosNaTabela < n) {
            TabelaAutos::AcrescentaAutos(DbOrcamento, m_tabela, n);
            m_autosNaTabela = n;
        }
        resultado = GravaCampo(l, campo, valor);
    } catch (const std::exception &e) {
        qWarning() << "frmAutos2: the line" << l.id << "could not be written:" << e.what();
        FalhaGravacao(r);
        return false;
    }
    if (!AvisaGravacao(resultado, r))
        return false;

    GrelhaAutos::AplicaEscrita(l, c, valor, n);
    const int ultimoAntes = UltimoAutoPreenchido;
    UltimoAutoPreenchido = std::max(UltimoAutoPreenchido, l.ultimoAutoPreenchido());
    if (UltimoAutoPreenchido != ultimoAntes)
        PreencheComboAutos();

    PreencheLinha(r);
    if (c == ColDescricao) {
        Label->setText(MSFG->TextMatrix(r, ColDescricao) + QStringLiteral("...."));
        FuncoesPublicas::AjustaAlturaLinhas(*MSFG, ColDescricao, *Label, &m_alturas);
        MSFG->setRowHeight(0, 0);
        MSFG->setRowHeight(1, 0);
        DesenhaMoldura();
    }
    if (c == ColQuantidade || c == ColPrecoUnitario || colunaDeAuto)
        CalculaTotais();
    if (c == ColAuto && UltimaTeclaEdicao == ui::vbKeyDown)
        GrelhaAutos::SaltaLinhasSemValor(*MSFG);
    LinhaAnterior = MSFG->Row();
    DepoisDeGravar(mudadoPorOutro);
    return true;
}
