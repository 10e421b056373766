// The game-script editors, the scripts guide, the help and assemblies editors on the workbench page:
// audited by axe-core in every theme and photographed.
import { auditFamily } from './auditFamily';

auditFamily('scripts');
