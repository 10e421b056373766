import './styles/index.css';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { closeLeftoverConnections, markDesktopPage } from './shell/pageStart';
import { currentPopoutKind } from './shell/popoutKind';
import { Root } from './shell/Root';

markDesktopPage();
closeLeftoverConnections(currentPopoutKind());

const rootElement = document.getElementById('root');
if (!rootElement) throw new Error('The page has no element "root" to show the interface in.');
createRoot(rootElement).render(
  <StrictMode>
    <Root />
  </StrictMode>,
);
