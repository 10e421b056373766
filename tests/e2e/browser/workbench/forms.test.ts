// The prototype forms on the workbench page (Mythic profiles, a prototype's life, objects, mobiles,
// rooms, the Build window): audited by axe-core in every theme and photographed.
import { auditFamily } from './auditFamily';

auditFamily('forms');
