#include "reports/frmAutos2.h"

#include "common/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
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

// The bill's texts take no zero-length text: an empty one is stored as a single blank.
QString autosTextoGuardado(const QString &texto)
{
    return texto.isEmpty() ? QStringLiteral(" ") : texto;
}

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

void frmAutos2::GravaCampo(const LinhaAuto &l, const QString &campo, const db::Value &valor)
{
    DbOrcamento.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?")
                            .arg(DbOrcamento.quotedTable(m_tabela), DbOrcamento.quotedField(m_tabela, campo)),
                        {valor, l.id});
}

void frmAutos2::FalhaGravacao(int linhaGrelha)
{
    MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, 64);
    const int i = linhaIndice(linhaGrelha);
    if (i < 0)
        return;
    LinhaAuto &l = m_linhas[std::size_t(i)];
    try {
        if (LinhasAutos::LeLinha(DbOrcamento, m_tabela, l)) {
            PreencheLinha(linhaGrelha);
            CalculaTotais();
            return;
        }
    } catch (const std::exception &e) {
        qWarning() << "frmAutos2: the line could not be read again:" << e.what();
    }
    Actualizar();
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
    if (UltimoAutoPreenchido > n && !AlteracaoAutoConfirmada && colunaDeAuto) {
        const QString pergunta = Linguagens2::Traduz(626) + QLatin1Char(' ') + QString::number(UltimoAutoPreenchido)
                                 + QStringLiteral(".\n") + Linguagens2::Traduz(627) + QLatin1Char(' ')
                                 + QString::number(n) + QLatin1Char('?');
        if (MsgBoxCentrada::MostraMensagem(pergunta, 4) != 6)
            return false;
        AlteracaoAutoConfirmada = true;
    }

    LinhaAuto &l = m_linhas[std::size_t(i)];
    QString campo;
    db::Value valor;
    switch (c) {
    case ColArt:
        campo = QStringLiteral("Art");
        valor = autosTextoGuardado(texto);
        break;
    case ColDescricao:
        campo = QStringLiteral("Descricao");
        valor = autosTextoGuardado(texto);
        break;
    case ColUnidade:
        campo = QStringLiteral("Unidade");
        valor = autosTextoGuardado(texto.left(5));
        break;
    case ColQuantidade:
    case ColPrecoUnitario:
    case ColAuto: {
        const std::optional<double> v = FuncoesPublicas::AvaliaNumeroEscrito(texto);
        if (!v)
            return false;
        if (c == ColQuantidade) {
            campo = QStringLiteral("Quantidade");
            valor = *v;
        } else if (c == ColPrecoUnitario) {
            // Typed in the display currency, stored in the file's own unit; none below 0.
            campo = QStringLiteral("PrecoUnitario");
            valor = *v > 0 ? *v * DivisorMoeda : 0.0;
        } else {
            campo = TabelaAutos::CampoAuto(n);
            valor = *v;
        }
        break;
    }
    case ColPercentagem: {
        // An empty percentage changes nothing; any other text is a number or an expression.
        if (texto.trimmed().isEmpty())
            return true;
        const std::optional<double> v = FuncoesPublicas::AvaliaNumeroEscrito(texto);
        if (!v)
            return false;
        const double p = std::min(*v, 100.0);
        const double q = l.quantidadeValor();
        const double outros = q - LinhasAutos::ArredondaPar(l.saldo(), 5) - l.autoValor(n);
        campo = TabelaAutos::CampoAuto(n);
        valor = std::max(0.0, LinhasAutos::ArredondaPar(p * q / 100 - outros, 2));
        break;
    }
    default:
        return true;
    }

    AutosGravacaoCarga carga;
    try {
        if (m_autosNaTabela < n) {
            TabelaAutos::AcrescentaAutos(DbOrcamento, m_tabela, n);
            m_autosNaTabela = n;
        }
        GravaCampo(l, campo, valor);
    } catch (const std::exception &e) {
        qWarning() << "frmAutos2: the line" << l.id << "could not be written:" << e.what();
        FalhaGravacao(r);
        return false;
    }

    switch (c) {
    case ColArt: l.art = valor.toText(); break;
    case ColDescricao: l.descricao = valor.toText(); break;
    case ColUnidade: l.unidade = valor.toText(); break;
    case ColQuantidade: l.quantidade = valor; break;
    case ColPrecoUnitario: l.preco = valor; break;
    default:
        if (int(l.autos.size()) < n)
            l.autos.resize(std::size_t(n));
        l.autos[std::size_t(n - 1)] = valor;
        break;
    }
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
        SaltaLinhasSemValor();
    LinhaAnterior = MSFG->Row();
    return true;
}

void frmAutos2::SaltaLinhasSemValor()
{
    // Chapter lines and lines without a value are passed over on the way down.
    auto mantemVisivel = [this] {
        if (MSFG->Row() - MSFG->TopRow() > 5)
            MSFG->setTopRow(MSFG->Row() - 4);
    };
    mantemVisivel();
    int r = MSFG->Row();
    while (r < MSFG->Rows() - 1 && MSFG->TextMatrix(r, ColTotal).isEmpty()) {
        ++r;
        MSFG->select(r, MSFG->Col(), r, MSFG->Col());
        mantemVisivel();
        if (MSFG->RowPos(r) > MSFG->height() * 15)
            MSFG->setTopRow(r - 1);
    }
}
