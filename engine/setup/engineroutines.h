#pragma once

namespace tolvaren {

// Gives the core and the run thread the engine's own routines: the LOAD readers of
// document sources, the bulk insert run of kind 2, the export run of kind 3, and the
// document builder that CouchDB exports with a template use. Both programs call it once at
// start, before any run.
void installEngineRoutines();

} // namespace tolvaren
