import { clientName } from '../foundation/clientIdentity';

/** What the deployment console's window shows until the console is built. */
export function OperationsConsole() {
  return (
    <main className="window-intro">
      <h1>Server deployment</h1>
      <p className="window-intro__note">The deployment console window of {clientName}.</p>
    </main>
  );
}
