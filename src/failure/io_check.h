#pragma once

// The I/O check made after every console statement: returns when PendingIoError is 0, otherwise
// raises an EInOutError that carries the code, with the address just behind this call as its
// failure address.
void CheckPendingIoError();
