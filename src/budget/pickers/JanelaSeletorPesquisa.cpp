// The picker's search: the search box filters the grid as the user types, the arrows walk the
// rows left shown, and the article code typed last is remembered for the next search.

#include "budget/pickers/JanelaSeletor.h"

#include "common/Globais.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The position of the first decimal digit, -1 when there is none.
int pickerPrimeiroDigito(const QString &texto)
{
    // QLatin1Char bounds keep this to the ASCII digits 0 to 9; other Unicode digits count as text.
    for (int i = 0; i < texto.size(); ++i)
        if (texto[i] >= QLatin1Char('0') && texto[i] <= QLatin1Char('9'))
            return i;
    return -1;
}

} // namespace

// Shows the rows whose name contains the text, whatever its case, and hides the rest. Despite its
// name, unica is the first matching row, so it is the only match just when encontradas is 1; it
// stays 0 when nothing matches.
void JanelaSeletor::SeguePesquisa(const QString &texto, int &unica, int &encontradas)
{
    const QString procura = texto.toLower();
    encontradas = 0;
    unica = 0;
    for (int r = 1; r < MSFG->Rows(); ++r) {
        if (MSFG->TextMatrix(r, ColNome).toLower().contains(procura)) {
            MostraLinha(r);
            if (++encontradas == 1)
                unica = r;
        } else if (MSFG->RowHeight(r) != 0) {
            // Height 0 hides the row but keeps it in the grid, so row r still stands for
            // m_registos[r - 1].
            MSFG->setRowHeight(r, 0);
        }
    }
}

void JanelaSeletor::Text1_KeyUp(int KeyCode, int Shift)
{
    if (ACarregarLista)
        return;
    // Any key released here forgets the text remembered for the next search.
    Memoria().clear();
    if (InstrucaoIgnoraTeclas())
        return;
    if (KeyCode == ui::vbKeyZ && Shift == ui::vbCtrlMask) {
        Ok->setEnabled(true);
        Ok_Click();
        return;
    }
    if (KeyCode == ui::vbKeyDown || KeyCode == ui::vbKeyUp) {
        const int actual = MSFG->Row();
        if ((KeyCode == ui::vbKeyDown && actual >= MSFG->Rows() - 1) || (KeyCode == ui::vbKeyUp && actual <= 1))
            return;
        int r = actual;
        // Hidden rows are stepped over: with only rows 1 and 4 shown, Down on row 1 goes to row 4.
        // When no shown row lies further on, r stays the current row.
        for (int k = actual + (KeyCode == ui::vbKeyDown ? 1 : -1); k >= 1 && k < MSFG->Rows(); k += KeyCode == ui::vbKeyDown ? 1 : -1)
            if (MSFG->RowHeight(k) != 0) {
                r = k;
                break;
            }
        SeleccionaSo(r);
        return;
    }
    const bool redesenha = MSFG->Redraw();
    MSFG->setRedraw(false);
    const QString texto = Text1->text();
    int unica = 0, encontradas = 0;
    bool procurou = false;
    if (!texto.trimmed().isEmpty()) {
        procurou = true;
        // The flag is up while the combo goes back to its first entry, so this handler returns at
        // once if that change leads back to it.
        ACarregarLista = true;
        Combo2->setCurrentIndex(0);
        ACarregarLista = false;
        PesquisaActiva = true;
        SeguePesquisa(texto, unica, encontradas);
        // A true answer means the list was reloaded with more records, so the filter must run
        // again over the new rows.
        if (encontradas == 0 && AlargaPesquisa())
            SeguePesquisa(texto, unica, encontradas);
        AjustaAlturas();
    } else if (PesquisaActiva) {
        for (int r = 1; r < MSFG->Rows(); ++r)
            MostraLinha(r);
        AjustaAlturas();
    }
    // A single match is marked and enables Ok; of several, the first is only selected.
    if (procurou && encontradas == 1)
        SeleccionaSo(unica);
    else if (procurou && unica > 0)
        MSFG->select(unica, ColNome, unica, ColNome);
    DepoisDaPesquisa();
    MSFG->setRedraw(redesenha);
    DesenhaMoldura();
}

void JanelaSeletor::SeleccionaSo(int r)
{
    const Registo *g = RegistoLinha(r);
    if (!g)
        return;
    // Marks are copies of records, not row numbers, so their rows are found again by ID before the
    // paint is taken off.
    for (const Registo &m : m_marcas)
        for (int k = 1; k < MSFG->Rows(); ++k)
            if (m_registos[std::size_t(k - 1)].id == m.id)
                PintaNome(k, false);
    m_marcas.assign(1, *g);
    PintaNome(r, true);
    // The earlier value is put back instead of false, so a caller that had already silenced the
    // events keeps them silenced.
    const bool eventos = m_semEventos;
    m_semEventos = true;
    MSFG->select(r, ColNome, r, ColNome);
    m_semEventos = eventos;
    MSFG->showCell(r, ColNome);
    Ok->setEnabled(true);
}

bool JanelaSeletor::eventFilter(QObject *objecto, QEvent *evento)
{
    // Docked, Ctrl+Z in the grid accepts the marks instead of undoing the last edit.
    if (Docado && objecto == MSFG && evento->type() == QEvent::ShortcutOverride) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Z && (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            // Accepting the override makes Qt deliver Ctrl+Z to the grid as a plain key press,
            // which DocaTecla turns into Ok_Click.
            evento->accept();
            return true;
        }
    }
    if (objecto == Text1) {
        if (evento->type() == QEvent::KeyPress) {
            auto *tecla = static_cast<QKeyEvent *>(evento);
            // Enter in the search box goes on in the grid, where Enter accepts.
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                MSFG->setFocus(Qt::OtherFocusReason);
                return true;
            }
        } else if (evento->type() == QEvent::KeyRelease) {
            const ui::KeyStroke toque = ui::keyStroke(*static_cast<QKeyEvent *>(evento));
            // Of the releases repeated while a key is held, only the arrows' count: holding Down
            // walks on, while a held letter filters once, when let go.
            if (!static_cast<QKeyEvent *>(evento)->isAutoRepeat() || toque.keyCode == ui::vbKeyUp || toque.keyCode == ui::vbKeyDown)
                Text1_KeyUp(toque.keyCode, toque.shift);
            return false;
        }
    }
    return JanelaGrelha::eventFilter(objecto, evento);
}

// Keeps what stands before the first digit: "AB12.3" leaves "AB". With no digit, or fewer than two
// characters before it, the memory is unchanged.
void JanelaSeletor::GuardaPesquisa(const QString &nome, QString &memoria)
{
    const int digito = pickerPrimeiroDigito(nome);
    if (digito >= 2)
        memoria = nome.left(digito);
}

// Compares a code with the last one accepted by its length and by the two characters before its
// first digit: "ABCD1" gives "CD", "X1" gives "X". A code without digits is refused and changes
// nothing.
bool JanelaSeletor::AceitaSemente(const QString &nomeartigo)
{
    const int digito = pickerPrimeiroDigito(nomeartigo);
    if (digito < 0)
        return false;
    const QString cabeca = nomeartigo.mid(std::max(0, digito - 2), std::min(2, digito));
    const int L = int(nomeartigo.size());
    // Lengths may differ by at most 3: after a code of 6 characters, one of 9 passes and one of 10
    // is refused. The refusal forgets the length, so the next code is not held to it.
    if (ComprimentoPesquisa != 0 && (ComprimentoPesquisa <= L - 4 || ComprimentoPesquisa >= L + 4)) {
        ComprimentoPesquisa = 0;
        return false;
    }
    if (cabeca != ArtigoPesquisa && !ArtigoPesquisa.isEmpty()) {
        ArtigoPesquisa.clear();
        return false;
    }
    ArtigoPesquisa = cabeca;
    ComprimentoPesquisa = L;
    return true;
}
