#pragma once

#include "reports/JanelaMostrarAutos.h"

// The per-article window of the measurement-file editor.
class frmMostrarAutos final : public JanelaMostrarAutos
{
    Q_OBJECT

public:
    explicit frmMostrarAutos(QWidget *parent = nullptr) : JanelaMostrarAutos(QStringLiteral("frmMostrarAutos"), parent) {}
};
