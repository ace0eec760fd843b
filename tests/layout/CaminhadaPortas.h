#pragma once

#include "layout/CodigoCompilado.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

// A door of the database layer a window's code reaches (platform/db/Doors.h), or a write through
// one of the layer's forms that names no door yet.
enum class Porta {
    SharedSave,
    NewRecord,
    ConfirmedDelete,
    UserBatch,
    Upkeep,
    Creator,
    SchemaUpgrade,
    Scratch,
    SemPorta
};
QString nomePorta(Porta porta);

// The walk over the compiled code from the members of a window's classes: every function they
// call or refer to, and on, breadth first, stopping at a door and at another walked window's own
// classes (whose writes are its own).
class CaminhadaPortas
{
public:
    // classesPorJanela: the classes of each window to be walked, its own class first, up to the
    // common kit's; a class named by several windows is each one's own.
    CaminhadaPortas(const CodigoCompilado &codigo, const std::vector<QStringList> &classesPorJanela);

    // The door makers and door-less writers the code was expected to hold but does not: a
    // renamed door the walk would no longer see.
    QStringList portasAusentes() const { return m_ausentes; }

    // How the window's code reaches a door: the shortest chain of functions from one of its own
    // members to the door, and every function reached that calls the door itself.
    struct Alcance
    {
        QStringList cadeia;
        QStringList chamadores;
    };
    std::map<Porta, Alcance> portas(std::size_t janela) const;

private:
    const CodigoCompilado &m_codigo;
    std::vector<QStringList> m_classes;
    std::vector<int> m_dona;  // per symbol: the walked class it is a member of, -1 for none
    std::vector<int> m_porta; // per symbol: the Porta it makes, -1 for none
    std::vector<char> m_camada; // per symbol: the database layer's own
    std::vector<std::vector<int>> m_janelasDaClasse;
    std::vector<std::vector<std::uint32_t>> m_sementes; // per class
    QStringList m_ausentes;
};
