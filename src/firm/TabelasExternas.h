#pragma once

#include <QString>

#include <exception>

namespace xbase {
class Error;
}

// The outside program's tables as the firm's services report on them.
namespace TabelasExternas {

// What could not be read, in the user's language: the table, column and value concerned.
QString DescreveErro(const xbase::Error &erro);

// Why a read stopped, in the user's language, whatever layer threw: the outside program's tables
// by their error kind, the program's own files by the database layer's code (a file missing, a
// table or field it lacks), anything else as data that could not be read.
QString DescreveFalha(const std::exception &erro);

} // namespace TabelasExternas
