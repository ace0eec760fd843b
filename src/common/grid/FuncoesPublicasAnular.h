#pragma once

#include "platform/db/Value.h"

#include <QString>

#include <functional>
#include <vector>

namespace db {
class Recordset;
}

// One step of undo or redo: every field of one record as it was at one moment, with the file,
// table and window of the edit and the text the edited cell showed (which names the step in the
// toolbar tips). The first field is the record's key, ID.
struct RegistoAnular
{
    struct CampoAnular
    {
        QString Campo;
        db::Value Valor;
    };

    QString BaseDados; // the file's full path
    QString Tabela;
    QString Formulario;
    int Linha = 0;
    int Coluna = 0;
    QString Texto;
    std::vector<CampoAnular> Campos; // in the record's field order
};

// The two stacks, shared by every window, the most recent step last. They hold steps of the open
// budget and price database only: a file closed or replaced takes its steps with it.
extern std::vector<RegistoAnular> PilhaAnular;
extern std::vector<RegistoAnular> PilhaRefazer;
// Steps on each stack (the main window's timer enables the toolbar buttons from them).
extern int NumAnular;
extern int NumRefazer;
// Position of the most recent step on each stack; 0 when the stack is empty.
extern int InicioAnular;
extern int InicioRefazer;

namespace FuncoesPublicas {

// Records one step before a window writes a record: Registo is positioned on the record and
// still holds its values from before the edit. The redo stack empties.
void RegistarAnular(const QString &BaseDados, const QString &Tabela, const db::Recordset &Registo,
                    const QString &Formulario, int Linha, int Coluna, const QString &Texto);

// Where the stacks stand before a write of several records, and going back there: the steps
// recorded for a write that was rolled back go, and the redo steps the write cleared return.
struct MarcaAnular
{
    std::size_t passosAnular = 0;
    std::vector<RegistoAnular> refazer;
};
MarcaAnular MarcaPilhas();
void VoltaAMarca(MarcaAnular marca);

// Writes the most recent step back into its record; that record's present values become a redo
// step. A step moves between the stacks only once it was written: a refused write (a locked
// budget, a price database outside its administrator mode, an engine error) leaves both stacks
// as they were, and the user is told why. A step whose record no longer exists is dropped, with
// a message.
// The active window's grid is put on the restored record when that window made the edit.
void Anular();
// The same in the other direction.
void Refazer();

// The check a step of the price database passes before it is written back: the budget area puts
// its administrator check here, so that undo asks for the mode as every other write does. Without
// one, a price-database step is refused outside administrator mode.
void DefineVerificacaoBaseDados(std::function<bool()> verifica);

// Forgets the steps made in a file (every step when caminho is empty): the file commands call
// it for the budget or price database they close or replace.
void EsqueceAnular(const QString &caminho = {});

} // namespace FuncoesPublicas
