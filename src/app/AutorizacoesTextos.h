#pragma once

#include "common/Globais.h"
#include "common/Linguagens2.h"

#include <QString>

// The few messages of the rights and configuration windows that the design does not quote: each
// written as a text-table entry is, its Portuguese, English, Spanish and French texts joined by
// ";", and shown in the language in force.
namespace AutorizacoesTextos {

inline QString Texto(const char *entrada)
{
    return Linguagens2::CampoDoIdioma(QString::fromUtf8(entrada), IdiomaActual);
}

inline constexpr const char *ValorInvalido =
    "O valor escrito não é válido para este campo.;The value typed is not valid for this field.;"
    "El valor escrito no es válido para este campo.;La valeur saisie n'est pas valable pour ce champ.";

inline constexpr const char *SegredoApenasSessao =
    "Este computador não tem um cofre de palavras-passe: a palavra-passe fica guardada apenas até fechar o programa.;"
    "This computer has no password keyring: the password is kept only until the program is closed.;"
    "Este equipo no tiene un almacén de contraseñas: la contraseña se guarda solo hasta cerrar el programa.;"
    "Cet ordinateur n'a pas de trousseau de mots de passe : le mot de passe n'est gardé que jusqu'à la fermeture du programme.";

inline constexpr const char *SemOrcamentoAberto =
    "Não há nenhum orçamento aberto.;No budget is open.;No hay ningún presupuesto abierto.;Aucun budget n'est ouvert.";

inline constexpr const char *TabelaSemID =
    "A tabela escolhida não tem o campo ID.;The chosen table has no ID field.;"
    "La tabla elegida no tiene el campo ID.;La table choisie n'a pas de champ ID.";

inline constexpr const char *EscolhaTabelaCampo =
    "Tabela e campo onde colar:;Table and field to paste into:;Tabla y campo donde pegar:;Table et champ où coller :";

} // namespace AutorizacoesTextos
