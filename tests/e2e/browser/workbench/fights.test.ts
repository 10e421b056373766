// The Boss Builder, the Review Desk and its editors, the confirmations on the workbench page:
// audited by axe-core in every theme and photographed.
import { auditFamily } from './auditFamily';

auditFamily('fights');
