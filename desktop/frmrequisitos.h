#pragma once

class QWidget;

namespace tolvaren {

// The two information windows of the help menu, made on first use and kept: the contact
// window ("Contato Tolvaren") and the minimum requirements ("Requisitos Mínimos de Sistema").
QWidget *createContatoWindow(QWidget *owner);
QWidget *createRequisitosWindow(QWidget *owner);

} // namespace tolvaren
