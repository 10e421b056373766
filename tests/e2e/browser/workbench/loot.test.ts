// The Forge, the named rewards and the gear review on the workbench page:
// audited by axe-core in every theme and photographed.
import { auditFamily } from './auditFamily';

auditFamily('loot');
