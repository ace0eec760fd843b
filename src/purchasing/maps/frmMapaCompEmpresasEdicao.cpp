// The map editor's writes: typing into the body grid, the additional-line commands and the
// header stored by "Sair".

#include "purchasing/maps/frmMapaCompEmpresas.h"

#include "common/controls/LimiteTexto.h"
#include "common/Cores.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "purchasing/maps/ColunasMapa.h"
#include "purchasing/maps/DialogosPropostas.h"
#include "purchasing/maps/PreencheGrelhasMapa.h"
#include "purchasing/maps/RegistoMapasComparativos.h"
#include "platform/ui/KeyCodes.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSignalBlocker>

using namespace ColunasMapa;
using EdicaoMapa::Campo;

namespace {

// These numbers are text ids for Linguagens2::Traduz. The text behind kEdicaoMapaTextoLongo is
// completed with arg(limite), so its translations need a place for one argument.
constexpr int kEdicaoMapaNumeroLinhas = 5842;
constexpr int kEdicaoMapaPerguntaAdjudicacao = 5843;
constexpr int kEdicaoMapaPerguntaOrcamentado = 5844;
constexpr int kEdicaoMapaPerguntaEmpresa = 5845;
constexpr int kEdicaoMapaTextoLongo = 5846;
constexpr int kEdicaoMapaBloqueado = 506;
// Selections of this many rows apart or more take a typed value into the edited cell only.
constexpr int kEdicaoMapaLinhasSeleccao = 5;

// Each proposal takes three neighbouring columns and its price is the first of them. With the
// first price in column 20, columns 20, 23 and 26 are prices while 21 and 22 are not. The lower
// bound is needed because in C++ a negative multiple of 3 also leaves remainder 0, so a column to
// the left could pass.
bool edicaoMapaColunaPreco(int coluna)
{
    return coluna >= colPrecoProposta(0) && (coluna - colPrecoProposta(0)) % 3 == 0;
}

// Empty or non-numeric text gives 0, so a row without a stored order or article number counts as 0
// when additional lines are placed.
qint64 edicaoMapaInteiro(const QString &texto)
{
    return texto.trimmed().toLongLong();
}

QString edicaoMapaMoeda(double valor)
{
    return FuncoesPublicas::FormataNumero(valor, DecimaisMoeda) + SimboloMoeda;
}

// "first part stored\nto new?" as the closing questions read.
bool edicaoMapaPergunta(int texto, const QString &guardado, const QString &novo)
{
    // The stored value stands on the first line and the new one on the second, closed by a
    // question mark. Anything but Sim counts as a refusal, so closing the box keeps what is
    // stored.
    const QString pergunta = Linguagens2::Traduz(texto) + QLatin1Char(' ') + guardado + QLatin1Char('\n') + Linguagens2::Traduz(503)
                             + QLatin1Char(' ') + novo + QLatin1Char('?');
    return MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) == MsgBoxCentrada::Sim;
}

// A stored price or cost as its cell shows it: two decimals, nothing for none or 0.
QString edicaoMapaMostraPreco(const db::Value &v)
{
    // None and 0 give the same empty text, as in the grid, so a message about a price never shows
    // a 0 the user can't find in the cell.
    return v.isNull() || v.toDouble() == 0 ? QString() : FuncoesPublicas::FormataNumero(v.toDouble(), 2);
}

} // namespace

// Returns true when nothing may be written. A locked budget is announced to the user, while
// missing tables refuse silently; callers simply return on true and need no message of their own.
bool frmMapaCompEmpresas::RecusaBloqueado() const
{
    if (!OrcamentoBloqueado && m_tabelas)
        return false;
    if (OrcamentoBloqueado)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEdicaoMapaBloqueado), MsgBoxCentrada::Aviso);
    return true;
}

EdicaoMapa::LinhaMapa frmMapaCompEmpresas::LinhaDaGrelha(int linha) const
{
    if (linha < PrimeiraLinhaCorpo)
        return {};
    return LinhaDoModelo(std::size_t(linha - PrimeiraLinhaCorpo));
}

// Decides which cells of a row can be stored. The three budget columns belong to the user only on
// additional lines, recognised by a filled colLinhaAdicionalID, and the purchase columns are open
// on every row. Proposal prices also give nullopt here, so GravaCelula has to deal with them
// before it asks.
std::optional<Campo> frmMapaCompEmpresas::CampoDaColuna(int linha, int coluna) const
{
    const bool adicional = !MSFG->TextMatrix(linha, colLinhaAdicionalID).isEmpty();
    switch (coluna) {
    case colArtOrcamento: return adicional ? std::optional(Campo::Art) : std::nullopt;
    case colDescricaoOrcamento: return adicional ? std::optional(Campo::Descricao) : std::nullopt;
    case colUnidadeOrcamento: return adicional ? std::optional(Campo::Unidade) : std::nullopt;
    case colArtCompra: return Campo::ArtigoCompra;
    case colDescricaoCompra: return Campo::DescricaoCompra;
    case colUnidadeCompra: return Campo::UnidadeCompra;
    case colQuantidadeComp: return Campo::QuantidadeComp;
    case colPrecoComp: return Campo::PrecoComp;
    case colQuantidadeCompra: return Campo::QuantidadeCompra;
    default: return std::nullopt;
    }
}

// The columns the current cell may be typed into, with their lengths, and how far a typed value
// reaches over the selection.
void frmMapaCompEmpresas::PreparaEdicao()
{
    // Runs before the base class handles a key, because what may be typed depends on the current
    // row as well as the column: the same budget column is open on an additional line and closed
    // on an article.
    const int r = MSFG->Row(), c = MSFG->Col();
    int extra = colDescricaoCompra;
    if (edicaoMapaColunaPreco(c))
        extra = c;
    if (!MSFG->TextMatrix(r, colLinhaAdicionalID).isEmpty() && c >= colArtOrcamento && c <= colUnidadeOrcamento)
        extra = c;
    // One extra column is opened at a time: the current price, the current budget column of an
    // additional line, or else the purchase description.
    ColunaExtra1 = extra;
    // The limits are rebuilt from 0 at each call, so a length valid on an additional line does not
    // stay behind when the current row becomes an article. The vector is indexed by grid column,
    // hence the size of one more than the last column.
    ComprimentoMaximo.assign(std::size_t(colQuantidadeCompra + 1), 0);
    for (int coluna = colArtOrcamento; coluna <= colQuantidadeCompra; ++coluna)
        if (const auto campo = CampoDaColuna(r, coluna))
            ComprimentoMaximo[std::size_t(coluna)] = EdicaoMapa::Comprimento(*campo);
    // A column without a limit must not keep the limit of the last one edited.
    if (comprimentoMaximoColuna(c) == 0)
        LimiteTexto::Para(*TXT, 0);
    // With the current row at 10, a selection ending at row 14 is 4 apart and shares the typed
    // value; one ending at row 15 is 5 apart and restricts it to the edited cell. The absolute
    // value makes upward selections count alike.
    GravaApenasLinhaEdicao = std::abs(MSFG->RowSel() - r) >= kEdicaoMapaLinhasSeleccao;
}

void frmMapaCompEmpresas::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (CorpoVazio())
        return;
    // The modifier must be Ctrl alone, so Ctrl+Shift+C goes on to the base class. Copy and paste
    // return before PreparaEdicao and leave the typing limits as they were.
    if (Shift == ui::vbCtrlMask && (KeyCode == ui::vbKeyC || KeyCode == ui::vbKeyV)) {
        KeyCode == ui::vbKeyC ? Copiar() : colar();
        return;
    }
    if (KeyCode == ui::vbKeyEscape) {
        // Esc leaves as the close box does: nothing is stored.
        KeyCode = 0;
        // Inside an MDI area the frame around this widget is the window to close; standing alone,
        // the widget closes itself.
        if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
            moldura->close();
        else
            close();
        return;
    }
    PreparaEdicao();
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmMapaCompEmpresas::MSFG_KeyPress(int &KeyAscii)
{
    if (CorpoVazio())
        return;
    // A typed character can arrive with another cell current than at the last key, so the limits
    // and the extra column are worked out again before the base class sees it.
    PreparaEdicao();
    JanelaGrelha::MSFG_KeyPress(KeyAscii);
}

void frmMapaCompEmpresas::TXT_KeyDown(int &KeyCode, int Shift)
{
    // A limit of 0 means the column has none, and the paste goes straight to the base class.
    const int limite = comprimentoMaximoColuna(ColunaEdicao);
    if (Shift == ui::vbCtrlMask && KeyCode == ui::vbKeyV && limite > 0) {
        // The box would cut a long paste short without a word: say so and paste nothing.
        const int comprimento = TXT->text().length() - TXT->selectedText().length()
                                + QGuiApplication::clipboard()->text().length();
        // The selected text is replaced by the paste and so does not count. With a limit of 50, 45
        // characters in the box, 10 of them selected and 20 on the clipboard, the result would be
        // 45 - 10 + 20 = 55, and the paste is refused.
        if (comprimento > limite) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEdicaoMapaTextoLongo).arg(limite), MsgBoxCentrada::Aviso);
            KeyCode = 0;
            return;
        }
    }
    JanelaGrelha::TXT_KeyDown(KeyCode, Shift);
}

// The fields of a row the window saves, each named by its column's heading and shown as its
// cell shows a stored value.
std::vector<MensagemGravacao::Campo> frmMapaCompEmpresas::CamposLinha(int linha) const
{
    // Built for the row at hand, since an article lacks the three budget fields that an additional
    // line has. The list goes to AposGravacao with the result of a write. Proposal prices are not
    // in it; GravaPrecoProposta receives its display function directly.
    std::vector<MensagemGravacao::Campo> campos;
    for (int coluna = colArtOrcamento; coluna <= colQuantidadeCompra; ++coluna) {
        const std::optional<Campo> campo = CampoDaColuna(linha, coluna);
        if (!campo)
            continue;
        std::function<QString(const db::Value &)> mostra;
        switch (*campo) {
        case Campo::QuantidadeComp:
        case Campo::QuantidadeCompra:
            // Quantities use NumeroComoTexto rather than the fixed two decimals of prices; 0 and
            // none are both shown empty.
            mostra = [](const db::Value &v) { return v.isNull() || v.toDouble() == 0 ? QString() : NumeroComoTexto(v.toDouble()); };
            break;
        case Campo::PrecoComp:
            mostra = edicaoMapaMostraPreco;
            break;
        // A text stored as a single space is shown as empty, so the message does not quote a blank
        // as if it were content.
        default: mostra = [](const db::Value &v) { return v.toText() == QLatin1String(" ") ? QString() : v.toText(); }; break;
        }
        campos.push_back({EdicaoMapa::NomeCampo(*campo), RotuloColuna(coluna), mostra});
    }
    return campos;
}

// Stores one typed cell. False means the value was refused or could not be stored; true means it
// was stored or there was nothing to store, which includes a column that is no field and an
// emptied price. Every exception ends in Falhou, so none reaches the grid's event code.
bool frmMapaCompEmpresas::GravaCelula(int linha, int coluna, const QString &texto)
{
    const std::size_t i = std::size_t(linha - PrimeiraLinhaCorpo);
    if (linha < PrimeiraLinhaCorpo || i >= m_modelo.linhas().size())
        return false;
    if (RecusaBloqueado())
        return false;
    const EdicaoMapa::LinhaMapa l = LinhaDaGrelha(linha);
    const qint64 mapa = m_modelo.mapa();
    try {
        if (edicaoMapaColunaPreco(coluna)) {
            // A column beyond the proposals the model holds has nothing to store, so it counts as
            // done instead of failed.
            const int k = PropostaDaColuna(coluna);
            if (k < 0 || k >= int(m_modelo.propostas().size()))
                return true;
            // An emptied price keeps the stored one; 0 removes it.
            if (texto.trimmed().isEmpty())
                return true;
            // Text that gives no number is refused before any write. An empty text never gets this
            // far for a price, so no value can be mistaken for a typed 0.
            const std::optional<double> preco = FuncoesPublicas::AvaliaNumeroEscrito(texto);
            if (!preco)
                return false;
            if (!GravaPrecoProposta(i, k, *preco, edicaoMapaMostraPreco))
                return false;
        } else {
            const std::optional<Campo> campo = CampoDaColuna(linha, coluna);
            if (!campo)
                return true;
            db::SaveResult gravado;
            switch (*campo) {
            case Campo::QuantidadeComp:
            case Campo::PrecoComp:
            case Campo::QuantidadeCompra: {
                const std::optional<double> valor = FuncoesPublicas::AvaliaNumeroEscrito(texto);
                if (!valor)
                    return false;
                // The priced quantity follows a changed map quantity while it shows none.
                const bool segue = *campo == Campo::QuantidadeComp && MSFG->TextMatrix(linha, colQuantidadeCompra).trimmed().isEmpty();
                // The flag is taken from the grid before the write. If 12 is typed as the map
                // quantity while the priced quantity is blank, segue is true; if that cell already
                // shows 10, it is false. It is never true when a price or the priced quantity
                // itself is typed.
                gravado = EdicaoMapa::GravaNumero(DbOrcamento, mapa, l, *campo, *valor, segue);
                break;
            }
            default: {
                const int limite = EdicaoMapa::Comprimento(*campo);
                // The length is tested again at the write, so the limit holds however the text
                // reached this method. A limit of 0 lets any length through.
                if (limite > 0 && texto.length() > limite) {
                    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEdicaoMapaTextoLongo).arg(limite), MsgBoxCentrada::Aviso);
                    return false;
                }
                gravado = EdicaoMapa::GravaTexto(DbOrcamento, mapa, l, *campo, texto);
                break;
            }
            }
            // The outcome of the write is judged in one place for numbers and texts, with the
            // row's fields at hand for a message.
            if (!AposGravacao(gravado, i, CamposLinha(linha)))
                return false;
        }
    } catch (const std::exception &erro) {
        Falhou(erro);
        return false;
    }
    // Only a new purchase description calls for new row heights, and only after it was stored; the
    // failing paths have already returned.
    if (coluna == colDescricaoCompra)
        FuncoesPublicas::AjustaAlturaLinhas(*MSFG, colDescricaoCompra, *Label, &m_alturas);
    return true;
}

// ---- Additional lines ----------------------------------------------------------------------

std::optional<int> frmMapaCompEmpresas::PedeNumeroLinhas()
{
    // The box starts with 1. Callers take an empty result as a cancelled command and change
    // nothing.
    return EdicaoMapa::NumeroLinhas(
        MsgBoxCentrada::PedeTextoOuCancela(Linguagens2::Traduz(kEdicaoMapaNumeroLinhas) + QStringLiteral(": "), QString(), QStringLiteral("1")));
}

void frmMapaCompEmpresas::NovaLA_Click()
{
    // The lock is tested before the question, so the user is not asked for a number that can't be
    // used. AcrescentaLinhasAdicionais tests it again because it can also be called by itself.
    if (RecusaBloqueado())
        return;
    if (const std::optional<int> n = PedeNumeroLinhas())
        AcrescentaLinhasAdicionais(*n);
}

void frmMapaCompEmpresas::AcrescentaLinhasAdicionais(int n)
{
    if (RecusaBloqueado())
        return;
    // Between 1 and 10 lines are added at a time: 0 becomes 1 and 25 becomes 10.
    n = std::clamp(n, 1, 10);
    qint64 ordem = 0, artigoID = 0;
    if (!CorpoVazio()) {
        const int ultima = MSFG->Rows() - 1;
        // The order and article numbers of the last row tell where the new lines go. In an empty
        // map both stay 0.
        ordem = edicaoMapaInteiro(MSFG->TextMatrix(ultima, colOrdem));
        artigoID = edicaoMapaInteiro(MSFG->TextMatrix(ultima, colArtigoID));
    }
    const int linha = MSFG->Row();
    try {
        EdicaoMapa::AcrescentaLinhas(DbOrcamento, m_modelo.mapa(), ordem, artigoID, n);
    } catch (const std::exception &erro) {
        Falhou(erro);
        return;
    }
    Actualizar();
    // The row current before the reload is selected again, if the grid still has it.
    if (linha >= PrimeiraLinhaCorpo && linha < MSFG->Rows())
        MSFG->select(linha, MSFG->Col(), linha, MSFG->Col());
    DesenhaMoldura();
}

void frmMapaCompEmpresas::InserirLA_Click()
{
    const int r = MSFG->Row();
    if (CorpoVazio() || r < PrimeiraLinhaCorpo)
        return;
    if (RecusaBloqueado())
        return;
    // Read before the question is shown, together with r, so both describe the same row.
    const bool adicional = !MSFG->TextMatrix(r, colLinhaAdicionalID).isEmpty();
    const std::optional<int> n = PedeNumeroLinhas();
    if (!n)
        return;
    // The place is given by an order and an article number, chosen in three ways. The first body
    // row takes 0 and 1, whatever kind of row it is. On an additional line with order 7 and
    // article number 3, the pair is 7 and 4. On an article, the pair is that of the row above,
    // unchanged.
    qint64 ordem = 0, artigoID = 1;
    std::optional<qint64> mapaUnido;
    if (r == PrimeiraLinhaCorpo) {
        // Above the first row: the last of the top lines.
    } else if (adicional) {
        ordem = edicaoMapaInteiro(MSFG->TextMatrix(r, colOrdem));
        artigoID = edicaoMapaInteiro(MSFG->TextMatrix(r, colArtigoID)) + 1;
    } else {
        // Above an article: at the end of the line group of the row above.
        ordem = edicaoMapaInteiro(MSFG->TextMatrix(r - 1, colOrdem));
        artigoID = edicaoMapaInteiro(MSFG->TextMatrix(r - 1, colArtigoID));
        // Only this case passes on the joined map of the row above, so that the new lines join the
        // same group; a blank cell leaves it unset.
        const QString unido = MSFG->TextMatrix(r - 1, colMapaUnidoID).trimmed();
        if (!unido.isEmpty())
            mapaUnido = unido.toLongLong();
    }
    try {
        EdicaoMapa::InsereLinhas(DbOrcamento, m_modelo.mapa(), ordem, artigoID, mapaUnido, *n);
    } catch (const std::exception &erro) {
        Falhou(erro);
        return;
    }
    Actualizar();
}

void frmMapaCompEmpresas::EliminarLA_Click()
{
    if (CorpoVazio())
        return;
    // Articles have no additional-line id, so the command leaves them alone without a message.
    const QString linha = MSFG->TextMatrix(MSFG->Row(), colLinhaAdicionalID).trimmed();
    if (linha.isEmpty())
        return;
    if (RecusaBloqueado())
        return;
    // The map is read again only when a line was really deleted; otherwise the grid and its
    // current cell stay as they are.
    bool apagou = false;
    try {
        apagou = EdicaoMapa::EliminaLinha(DbOrcamento, m_modelo.mapa(), linha.toLongLong());
    } catch (const std::exception &erro) {
        Falhou(erro);
        return;
    }
    if (apagou)
        Actualizar();
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

// ---- Closing -------------------------------------------------------------------------------

void frmMapaCompEmpresas::Ok_Click()
{
    // Three ways lead here: the header is stored, a locked budget is announced and nothing is
    // stored, or the tables are missing and the window just closes.
    if (m_tabelas && !OrcamentoBloqueado) {
        using EdicaoMapa::Decisao;
        EdicaoMapa::GravacaoCabecalho g;
        // Only a flag that differs from what the window showed at first is handed on. An untouched
        // flag stays unset in g.
        if (Check2->isChecked() != m_concluidoMostrado)
            g.concluido = Check2->isChecked();
        if (Check3->isChecked() != m_arquivadoMostrado)
            g.arquivado = Check3->isChecked();
        try {
            // The purchase control keeps the awarded and budgeted values and the company.
            EdicaoMapa::Cabecalho lido;
            if (Tag() == QLatin1String(TagGestaoObras)) {
                // The header is read afresh, so the questions compare with the values stored now.
                // For other callers lido keeps its defaults and the three values in g stay unset.
                lido = EdicaoMapa::LeCabecalho(DbOrcamento, estemapaID);
                const EdicaoMapa::Cabecalho &c = lido;
                if (!c.existe)
                    throw RegistoMapasComparativos::MapaDesaparecido();
                // An empty result means "leave the stored value". With 1000 stored, 1200 computed
                // and the decision Perguntar, the user sees both amounts; Sim returns 1200 and any
                // other answer returns nothing.
                const auto valor = [](const std::optional<double> &guardado, double novo, int pergunta) -> std::optional<double> {
                    switch (EdicaoMapa::DecideValor(guardado, novo)) {
                    case Decisao::Gravar: return novo;
                    case Decisao::Perguntar:
                        if (edicaoMapaPergunta(pergunta, edicaoMapaMoeda(guardado.value_or(0)), edicaoMapaMoeda(novo)))
                            return novo;
                        return std::nullopt;
                    case Decisao::Manter: break;
                    }
                    return std::nullopt;
                };
                // All questions are asked before the single write below, so no answer can leave
                // the header half stored.
                g.valoradjudicacao = valor(c.valoradjudicacao, m_modelo.ValorAdjudicadoMapa(), kEdicaoMapaPerguntaAdjudicacao);
                g.valororcamentado = valor(c.valororcamentado, m_modelo.ValorOrcamentadoMapa(), kEdicaoMapaPerguntaOrcamentado);
                const QString empresa = m_modelo.empresaadjudicadanome();
                switch (EdicaoMapa::DecideNome(c.nomeempresa, empresa)) {
                case Decisao::Gravar: g.nomeempresa = empresa; break;
                case Decisao::Perguntar:
                    if (edicaoMapaPergunta(kEdicaoMapaPerguntaEmpresa, c.nomeempresa, empresa))
                        g.nomeempresa = empresa;
                    break;
                case Decisao::Manter: break;
                }
            }
            // The flags as first shown and the header as read go along with the new values, as the
            // state the user's decisions were based on.
            const db::SaveResult gravado = EdicaoMapa::GravaCabecalho(DbOrcamento, estemapaID, m_concluidoMostrado, m_arquivadoMostrado, lido, g);
            // A map deleted between the reading and the write takes the same path as one already
            // missing at the reading.
            if (gravado.outcome == db::SaveResult::Outcome::Gone)
                throw RegistoMapasComparativos::MapaDesaparecido();
            if (!gravado.saved()) {
                // Another user stored the header meanwhile: said, and the window stays for another try.
                MensagemGravacao::Avisa(gravado, {});
                return;
            }
        } catch (const RegistoMapasComparativos::MapaDesaparecido &erro) {
            // There is nothing left to store the header in: the user is told, and the window goes.
            Falhou(erro);
        } catch (const std::exception &erro) {
            // Nothing was stored: the window stays open so that the user may try again.
            Falhou(erro);
            // This return keeps the window open. The handler for a vanished map has none, so it
            // goes on to close the window.
            return;
        }
    } else if (OrcamentoBloqueado) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEdicaoMapaBloqueado), MsgBoxCentrada::Aviso);
    }
    GuardaTamanhoEFecha();
}

// ---- Proposals and printing ----------------------------------------------------------------

void frmMapaCompEmpresas::Empresas_Click()
{
    if (!m_carregada || !m_tabelas)
        return;
    // False means the dialog could not be offered, so there is no change to read.
    if (!DialogosPropostas::GereEmpresas(MapaComparativoID, false)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    // The proposals may have been renamed, added or moved: the map is read again.
    Actualizar();
}

void frmMapaCompEmpresas::Imprimir()
{
    if (!m_carregada || !m_tabelas)
        return;
    // Redrawing is held while the print job is asked for and switched on again afterwards; an
    // early return between the two would leave the grid frozen. The window passes itself along as
    // a QObject.
    MSFG->setRedraw(false);
    FuncoesPublicas::PedeImpressao(this, QStringLiteral("MapaComparativo"),
                                   {{"titulo", Linguagens2::Traduz(13715).arg(EsteMapa)},
                                    {"frm_MapaComp", QVariant::fromValue<QObject *>(this)}});
    MSFG->setRedraw(true);
}

void frmMapaCompEmpresas::MSFG_DblClick()
{
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    if (CorpoVazio())
        return;
    // The fixed columns belong to the row as a whole, so a double click there opens its
    // composition instead of an observation.
    if (coluna < ColunasFixas) {
        AbreComposicao(linha);
        return;
    }
    const int k = PropostaDaColuna(coluna);
    const std::size_t i = std::size_t(linha - PrimeiraLinhaCorpo);
    // All bounds are tested before the model is indexed; linha is tested before i counts, since i
    // wraps round for a heading row.
    if (k < 0 || linha < PrimeiraLinhaCorpo || i >= m_modelo.linhas().size() || std::size_t(k) >= m_modelo.propostas().size())
        return;
    // The proposal's three cells show dark while its observation is asked for.
    MSFG->setBackColorSel(RGB(128, 128, 0));
    {
        // Signals are blocked while the three cells are selected, so this temporary selection does
        // not pass for a move made by the user.
        const QSignalBlocker silencio(MSFG);
        MSFG->select(linha, colObsProposta(k), linha, colTotalProposta(k));
    }
    const auto &linhaModelo = m_modelo.linhas()[i];
    // A line may hold fewer proposals than the map has; the observation then starts empty.
    const QString antes = std::size_t(k) < linhaModelo.propostas.size() ? linhaModelo.propostas[std::size_t(k)].observacao : QString();
    const std::optional<QString> obs = DialogosPropostas::PedeObservacao(antes);
    // The colour, the single cell and the focus are put back before the answer is looked at, so
    // cancelling and storing leave the grid in the same state.
    MSFG->setBackColorSel(RGB(128, 128, 128));
    MSFG->select(linha, coluna, linha, coluna);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    // Cancel writes nothing; only the observation is stored, never the row's other cells.
    if (!obs || *obs == antes || RecusaBloqueado())
        return;
    // The lock is tested last in the condition above, so someone who only read the observation
    // gets no message about it.
    try {
        GravaObservacaoProposta(i, k, *obs);
    } catch (const std::exception &erro) {
        Falhou(erro);
    }
}
