" Vok level scripts: the .txt files of a game's levels/ folder, and .vok files.
" Vim calls .txt files text before it reads this, so the filetype is set, not
" only offered.
autocmd BufNewFile,BufRead */levels/*.txt set filetype=vok
autocmd BufNewFile,BufRead *.vok setfiletype vok
