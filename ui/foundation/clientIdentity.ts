/** The product's name, shown to the user and sent to the game. */
export const clientName = 'Varnholt New Client';

/** This interface's own version; the desktop host carries the same text for its updater. */
export const clientVersion = '0.2.62';
