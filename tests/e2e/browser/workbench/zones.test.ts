// The zone map, the zone commands and the staff tools on the workbench page:
// audited by axe-core in every theme and photographed.
import { auditFamily } from './auditFamily';

auditFamily('zones');
