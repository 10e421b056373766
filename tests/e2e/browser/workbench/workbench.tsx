// A page that shows one piece of the interface on its own, with the application's styles, for the pieces
// no window of the client hosts yet and for dialogs best audited alone. "?piece=<name>" chooses it and
// "&theme=<theme>" its colours; `window.workbenchPieces` lists the names.
import { createRoot } from 'react-dom/client';
import '../../../../ui/styles/index.css';
import { pieces } from './pieces';

declare global {
  interface Window {
    workbenchPieces: string[];
  }
}

const query = new URLSearchParams(location.search);
const theme = query.get('theme');
if (theme) document.documentElement.setAttribute('data-theme', theme);
window.workbenchPieces = Object.keys(pieces);

const name = query.get('piece') ?? '';
const Piece = pieces[name];
const root = document.getElementById('root');
if (root) createRoot(root).render(Piece ? <Piece /> : <p>No piece is named “{name}”.</p>);
